#include "engine/ads/HouseScreen.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace engine::ads {

namespace {

HouseCreatives& Creatives() {
  static HouseCreatives creatives;
  return creatives;
}

UiRect Centred(float x, float y, float w, float h) {
  return UiRect{{0.5f, 0.5f}, {0.5f, 0.5f}, {x, y}, {w, h}};
}

Label& AddLabel(Object& parent, const char* name, const std::string& text, const UiRect& rect, float size) {
  auto& label = parent.AddChild(name).Add<Label>();
  label.text = text;
  label.rect = rect;
  label.fontSize = size;
  return label;
}

Panel& AddPanel(Object& parent, const char* name, const UiRect& rect, glm::vec4 color) {
  auto& panel = parent.AddChild(name).Add<Panel>();
  panel.rect = rect;
  panel.color = color;
  return panel;
}

}  // namespace

void RegisterHouseCreatives(HouseCreatives creatives) {
  Creatives() = std::move(creatives);
}
const HouseCreatives& RegisteredHouseCreatives() {
  return Creatives();
}

HouseScreen::HouseScreen(World& world, std::function<void(std::function<void()>)> post)
    : world_(world), post_(std::move(post)) {}

HouseScreen::~HouseScreen() = default;

void HouseScreen::Begin(std::shared_ptr<HouseAdvert> advert, double now) {
  advert->state = HouseAdvert::State::OnScreen;
  line_.push_back(Display{std::move(advert)});
  if (line_.size() == 1) Start(line_.front(), now);
}

namespace {
// The served advert, or the next one of the list the game lets the player see now; when none may
// be shown, the served one.
int ShownCreative(int served) {
  const HouseCreatives& creatives = Creatives();
  const int count = static_cast<int>(creatives.names.size());
  if (!creatives.shows || count == 0 || served < 0 || served >= count) return served;
  for (int step = 0; step < count; ++step)
    if (const int index = (served + step) % count; creatives.shows(index)) return index;
  return served;
}
}  // namespace

void HouseScreen::Start(Display& d, double now) {
  d.started = now;
  d.advert->creative = ShownCreative(d.advert->creative);
  Build(d);
  const auto& names = Creatives().names;
  const std::string name =
      d.advert->creative < static_cast<int>(names.size()) ? names[static_cast<size_t>(d.advert->creative)] : "house";
  const std::string data =
      fmt::format("{{\"network\":\"house\",\"block\":\"{}\",\"advert\":\"{}\"}}", d.advert->block, name);
  post_([a = d.advert, data] {
    if (auto* e = a->Events()) {
      e->Shown.Raise();
      e->Impression.Raise(data);
    }
  });
}

void HouseScreen::End(bool payNow) {
  Display d = std::move(line_.front());
  line_.pop_front();
  overlay_.reset();
  HouseAdvert& a = *d.advert;
  if (payNow && a.rewarded && !d.rewardPaid) {
    d.rewardPaid = true;
    post_([ad = d.advert] {
      if (auto* e = ad->RewardEvents()) e->Rewarded.Raise(Creatives().reward);
    });
  }
  // A rewarded advert closed before its reward is still the player's to watch.
  a.state = a.rewarded && !d.rewardPaid ? HouseAdvert::State::Loaded : HouseAdvert::State::Used;
  post_([ad = d.advert] {
    if (auto* e = ad->Events()) e->Dismissed.Raise();
  });
}

void HouseScreen::Step(double now, bool playerPresent, bool watch) {
  if (!playerPresent) {
    while (!line_.empty()) {
      if (!overlay_) Start(line_.front(), now);
      End(watch);
    }
    return;
  }
  while (!line_.empty()) {
    Display& d = line_.front();
    if (!overlay_) Start(d, now);
    Update(d, now);
    if (!d.closePressed) return;
    End(false);
  }
}

void HouseScreen::Update(Display& d, double now) {
  const double elapsed = now - d.started;
  const double length = d.advert->rewarded ? kRewardAfter : kInterstitialCloseAfter;
  const int left = static_cast<int>(std::ceil(length - elapsed));
  if (d.advert->rewarded && left <= 0 && !d.rewardPaid) {
    d.rewardPaid = true;
    post_([ad = d.advert] {
      if (auto* e = ad->RewardEvents()) e->Rewarded.Raise(Creatives().reward);
    });
  }
  // Just up, the advert hears no press: one meant for what lay under it neither clicks nor closes.
  const bool hears = elapsed + 1e-9 >= kDeafFor;
  if (body_) body_->interactable = hears;
  if (close_)
    if (auto* button = close_->Get<Button>()) button->interactable = hears;
  if (countdown_) countdown_->text = std::to_string(std::max(left, 0));
  if (countdownBack_) countdownBack_->SetActive(left > 0);
  // An interstitial can be closed once its seconds are up; a rewarded advert at any time.
  if (close_) close_->SetActive(d.advert->rewarded || left <= 0);
  if (progress_) {
    const float done = static_cast<float>(std::clamp(elapsed / length, 0.0, 1.0));
    progress_->rect.size.x = progressWidth_ * done;
  }
}

void HouseScreen::Build(Display& d) {
  overlay_ = std::make_unique<Scene>(world_, "Advert");
  const auto& creatives = Creatives();
  HouseCreative creative;
  if (creatives.make) creative = creatives.make(d.advert->creative, d.advert->rewarded);

  // The whole screen, above every layer of the game. Escape presses its close button once that
  // is shown; before, the advert covers the screen and nothing under it closes.
  Object& root = overlay_->CreateObject("Advert");
  auto& background = root.Add<Panel>();
  background.rect.fillScreen = true;
  background.color = creative.background;
  background.layer = kLayerAdvert;
  Object& picture = root.AddChild("Picture");
  if (creative.picture) creative.picture(picture, Centred(0.0f, -110.0f, 1200.0f, 560.0f));
  AddLabel(root, "Title", creative.title, Centred(0.0f, 270.0f, 1600.0f, 110.0f), 84.0f);
  AddLabel(root, "Text", creative.text, Centred(0.0f, 370.0f, 1600.0f, 70.0f), 46.0f);

  // The advert itself, under its mark and corner: a press on it is a click on the advert.
  Object& body = root.AddChild("Body");
  auto& tap = body.Add<Button>();
  tap.rect.fillScreen = true;
  tap.color = {0.0f, 0.0f, 0.0f, 0.0f};  // pressed where the advert is seen, never drawn itself
  tap.OnPress([this, ad = d.advert] {
    post_([ad] {
      if (auto* e = ad->Events()) e->Clicked.Raise();
    });
  });
  body_ = &tap;

  // The advert mark at the top left, as every advert carries.
  const UiRect mark{{0.0f, 0.0f}, {0.0f, 0.0f}, {36.0f, 36.0f}, {96.0f, 56.0f}};
  AddPanel(root, "MarkBack", mark, {1.0f, 0.82f, 0.2f, 1.0f});
  AddLabel(root, "Mark", creatives.mark, mark, 36.0f).color = {0.1f, 0.1f, 0.1f, 1.0f};

  // Top right: the close button, and the seconds left. An interstitial's seconds stand where its
  // close button comes once they are up; a rewarded advert's stand beside its close button.
  const UiRect corner{{1.0f, 0.0f}, {1.0f, 0.0f}, {-36.0f, 36.0f}, {110.0f, 110.0f}};
  UiRect seconds = corner;
  if (d.advert->rewarded) seconds.position.x -= 130.0f;
  Object& back = root.AddChild("Countdown");
  back.Add<Panel>().rect = seconds;
  back.Get<Panel>()->color = {0.0f, 0.0f, 0.0f, 0.55f};
  countdown_ = &AddLabel(back, "Seconds", "", seconds, 56.0f);
  countdownBack_ = &back;
  Object& close = root.AddChild("Close");
  auto& button = close.Add<Button>();
  button.text = creatives.close;
  button.rect = corner;
  button.color = {0.0f, 0.0f, 0.0f, 0.7f};
  button.OnPress([this] {
    if (!line_.empty()) line_.front().closePressed = true;
  });
  close_ = &close;

  // A rewarded advert shows how far it has run.
  progress_ = nullptr;
  if (d.advert->rewarded) {
    const UiRect bar{{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -48.0f}, {1600.0f, 22.0f}};
    AddPanel(root, "ProgressBack", bar, {0.0f, 0.0f, 0.0f, 0.45f});
    UiRect fill = bar;
    fill.anchor = {0.5f, 1.0f};
    fill.pivot = {0.0f, 1.0f};
    fill.position.x = -bar.size.x * 0.5f;
    fill.size.x = 0.0f;
    progressWidth_ = bar.size.x;
    progress_ = &AddPanel(root, "Progress", fill, {1.0f, 0.82f, 0.2f, 1.0f});
  }
  Update(d, d.started);
}

void HouseScreen::Clear() {
  line_.clear();
  overlay_.reset();
}

}  // namespace engine::ads

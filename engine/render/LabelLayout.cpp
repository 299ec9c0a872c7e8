/*
 * Decides label opacity greedily, nearest group first. Candidates are gathered into groups, the
 * groups are sorted by their nearest label, and each in turn claims its rectangles if none of them
 * overlaps a place already taken. Opacities come back in input order, so they match the candidates
 * by index.
 */
#include "engine/render/LabelLayout.h"

#include <algorithm>
#include <map>

namespace engine::render {

namespace {

// Strict comparisons: rectangles that only share an edge do not overlap.
bool Overlap(const glm::vec4& a, const glm::vec4& b) {
  return a.x < b.x + b.z && b.x < a.x + a.z && a.y < b.y + b.w && b.y < a.y + a.w;
}

bool Inside(const glm::vec4& r, glm::vec2 screen) {
  return r.x >= 0.0f && r.y >= 0.0f && r.x + r.z <= screen.x && r.y + r.w <= screen.y;
}

}  // namespace

std::vector<float> LayOutLabels(const std::vector<LabelCandidate>& labels, glm::vec2 screen,
                                const std::vector<glm::vec4>& covered) {
  // Gather the groups; a group is drawn only when each of its labels can be.
  struct Group {
    std::vector<size_t> members;
    float distance = 1e30f;
    bool drawable = true;
  };
  std::map<const void*, Group> groups;
  std::vector<Group> loose;  // labels without a holder are groups of their own
  for (size_t i = 0; i < labels.size(); ++i) {
    const LabelCandidate& l = labels[i];
    Group* g = nullptr;
    if (l.group) {
      g = &groups[l.group];
    } else {
      loose.emplace_back();
      g = &loose.back();
    }
    g->members.push_back(i);
    g->distance = std::min(g->distance, l.distance);
    if (!l.visible || !Inside(l.rect, screen) || l.letterPixels < kLabelMinLetterPixels || l.distance >= kLabelFadeEnd)
      g->drawable = false;
  }
  // Pointers into loose are taken only now that it has stopped growing; a later emplace_back could
  // move its elements.
  std::vector<const Group*> order;
  for (auto& [key, g] : groups)
    order.push_back(&g);
  for (auto& g : loose)
    order.push_back(&g);
  std::stable_sort(order.begin(), order.end(),
                   [](const Group* a, const Group* b) { return a->distance < b->distance; });

  std::vector<float> alpha(labels.size(), 0.0f);
  std::vector<glm::vec4> taken = covered;
  for (const Group* g : order) {
    if (!g->drawable) continue;
    bool clear = true;
    // Members are tested against what was taken before this group, not against each other.
    for (size_t i : g->members)
      for (const glm::vec4& t : taken)
        clear = clear && !Overlap(labels[i].rect, t);
    if (!clear) continue;
    for (size_t i : g->members) {
      taken.push_back(labels[i].rect);
      // Linear fade: at 40 metres (48 - 40) / (48 - 32) gives 0.5, and up to 32 metres it gives 1.
      alpha[i] = std::clamp((kLabelFadeEnd - labels[i].distance) / (kLabelFadeEnd - kLabelFadeStart), 0.0f, 1.0f);
    }
  }
  return alpha;
}

}  // namespace engine::render

#pragma once
// The marathon's ten prizes: prize N can be taken once the marathon has reached level N, and only
// once: its key "Prize" + N in the store says it was taken, in every scene and after a restart.
// The prizes are crystals, coins, the two prize places, two cars delivered straight to the garage
// and the yard's decoration that also opens the driving scene.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/state/GameState.h"

namespace portlot {

class MarafonPrizes : public engine::Component {
 public:
  static int& Prize1() { return GameState::Current().marafonPrizes.Prize1; }
  static int& Prize2() { return GameState::Current().marafonPrizes.Prize2; }
  static int& Prize3() { return GameState::Current().marafonPrizes.Prize3; }
  static int& Prize4() { return GameState::Current().marafonPrizes.Prize4; }
  static int& Prize5() { return GameState::Current().marafonPrizes.Prize5; }
  static int& Prize6() { return GameState::Current().marafonPrizes.Prize6; }
  static int& Prize7() { return GameState::Current().marafonPrizes.Prize7; }
  static int& Prize8() { return GameState::Current().marafonPrizes.Prize8; }
  static int& Prize9() { return GameState::Current().marafonPrizes.Prize9; }
  static int& Prize10() { return GameState::Current().marafonPrizes.Prize10; }
  // The plate price stored with a prize car
  static int& NumberCost() { return GameState::Current().marafonPrizes.NumberCost; }
  // The plate stored with a prize car
  static std::string& numberplate() { return GameState::Current().marafonPrizes.numberplate; }

  static constexpr int kPrizes = 10;
  static constexpr int kCarOf3 = 78, kCostOf3 = 50'000'000;
  static constexpr int kCarOf10 = 77, kCostOf10 = 500'000'000;
  static constexpr int kCoinsOf5 = 20'000'000;

  // Wired by the scene; indices 1 to 10.
  std::vector<engine::Ref<engine::Object>> PrizesCanv;
  std::vector<engine::Ref<engine::Object>> PrizesButton;
  std::vector<engine::Ref<engine::Object>> PrizesTaken;  // the "taken" mark of each prize
  engine::Ref<engine::Object> Oboi;
  engine::Ref<engine::Object> ButtonPaluba;
  engine::Ref<engine::Object> ButtonZabroshka;

  void OnCreate() override;
  void OnFrame() override;

  // Shows the details of prize Number (1 to 10) alone.
  void Open(int Number);
  void Take1();
  void Take2();
  void Take3();
  void Take4();
  void Take5();
  void Take6();
  void Take7();
  void Take8();
  void Take9();
  void Take10();

 private:
  static bool AlreadyTaken(int n);
  void Taken(int n, int value);
  bool TakeCar(int model, int cost);
};

}  // namespace portlot

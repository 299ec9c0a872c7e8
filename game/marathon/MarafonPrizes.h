#pragma once
// The marathon's ten prizes: prize N can be taken once the marathon has reached level N, and only
// once: its key "Prize" + N in the store says it was taken, in every scene and after a restart.
// The prizes are crystals, coins, the two prize places, two cars delivered straight to the garage
// and the yard's decoration that also opens the driving scene.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace portlot {

class MarafonPrizes : public engine::Component {
 public:
  static inline int Prize1 = 0;
  static inline int Prize2 = 0;
  static inline int Prize3 = 0;
  static inline int Prize4 = 0;
  static inline int Prize5 = 0;
  static inline int Prize6 = 0;
  static inline int Prize7 = 0;
  static inline int Prize8 = 0;
  static inline int Prize9 = 0;
  static inline int Prize10 = 0;
  static inline int NumberCost = 1'000'000;     // the plate price stored with a prize car
  static inline std::string numberplate = "PG";  // the plate stored with a prize car

  static constexpr int kPrizes = 10;
  static constexpr int kCarOf3 = 78, kCostOf3 = 50'000'000;
  static constexpr int kCarOf10 = 77, kCostOf10 = 500'000'000;
  static constexpr int kCoinsOf5 = 20'000'000;

  // Wired by the scene; indices 1 to 10.
  std::vector<engine::Ref<engine::Object>> PrizesCanv;
  std::vector<engine::Ref<engine::Object>> PrizesButton;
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

#pragma once
// The fight type, carried in the fight start's "fightType": it decides which
// provider the starter builds (live for the client-computed, manual types;
// replay for the automatic ones) and how the fight ends. It has a scope of its
// own because the campaign map's stage kinds are a global `BattleType`; the
// presentation names it `FightData::BattleType`.
namespace fight {

enum class BattleType : int {
  FirstBattle = 0,
  Normal = 1,
  Plunder = 2,
  Arena = 3,
  Active = 4,
  Military = 5,
  GuildBoss = 6,
  WhereGo = 7,
  PalaceFight = 8,
  ActiveQingliang = 9,
  ServerFight = 10,
  Friend = 11,
};

// Whether fights of the type are computed on the client (the player may release super skills by hand).
constexpr bool IsClientComputed(BattleType type) {
  switch (type) {
    case BattleType::FirstBattle:
    case BattleType::Normal:
    case BattleType::Active:
    case BattleType::Military:
    case BattleType::WhereGo:
    case BattleType::ActiveQingliang: return true;
    default: return false;
  }
}

}  // namespace fight

// Skill ids of the built-in test fights of the debug scenes.
struct SkillID {
  static constexpr int ArrowSingle = 50;
  static constexpr int FireSingle = 51;
  static constexpr int FireKillSingle = 62;
  static constexpr int CureSingle = 52;
  static constexpr int ThunderSingle = 53;
  static constexpr int IceSingle = 54;
  static constexpr int StarSingle = 55;
  static constexpr int AttackDoubleSingle = 56;
  static constexpr int AssassinationSingle = 57;
  static constexpr int ToxicantSingle = 58;
  static constexpr int NearAttackSingle = 59;
  static constexpr int HalationAttackSingle = 60;
  static constexpr int HitAttackSingle = 71;
  static constexpr int LightGroup = 61;
  static constexpr int CureGroup = 63;
  static constexpr int ThunderGroup = 64;
  static constexpr int IceGroup = 65;
  static constexpr int StarGroup = 66;
  static constexpr int FireKillGroup = 67;
  static constexpr int FireGroup = 68;
  static constexpr int KillGroup = 69;
  static constexpr int ConfusionGroup = 70;
};

// Card use, escape, quitting, the battle music and the services content calls
// (screen effects, the trait wait, per-round trait counts).
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "battle/buffs/BuffManager.h"
#include "battle/display/BattleGUIHelper.h"
#include "battle/entry/BattleCons.h"
#include "battle/preset/RootPreset.h"
#include "battle/control/BattleMath.h"
#include "battle/control/BattleRoot.h"
#include "battle/control/BattleSceneNames.h"
#include "foundation/audio/AudioTool.h"
#include "foundation/audio/QvAudioMgr.h"
#include "foundation/context/AssetsMgr.h"
#include "foundation/context/GameContext.h"
#include "foundation/helpers/G.h"
#include "foundation/levels/LvConfigs.h"
#include "foundation/notices/ConfirmUI.h"
#include "foundation/notices/MsgBox.h"
#include "foundation/saves/LocalData.h"
#include "foundation/tables/ConfigRead.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "platform/timer/Timer.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenAnim.h"
#include "platform/vscript/GraphEvents.h"

// Splits the total into at most count random parts. Each part but the last is drawn around the
// even share of what is left, and the last takes the remainder: 10 over 3 starts with an even
// share of 3 and the bounds 1 and 7. When the share falls to zero the parts are 1, so 2 over 5
// gives just two parts, 1 and 1. At least one part is returned even for a total of zero;
// EffectDamage rules that case out beforehand.
std::vector<int> BattleMath::SplitEffectDamage(int total, int count) {
    std::vector<int> parts;
    int left = total;
    int n = count;
    do {
        int part = left;
        if (n > 1) {
            int even = left / n;
            part = even > 0 ? engine::Random::Range(1, 2 * even + 1) : 1;
        }
        parts.push_back(part);
        left -= part;
        n -= 1;
    } while (left > 0 && n > 0);
    return parts;
}

namespace {

constexpr const char* ITEMS = "道具表";
constexpr const char* MONSTERS = "魔物表";
constexpr const char* CHALLENGE_ROWS = "挑战难度表";
constexpr const char* PRACTICE_ROWS = "关卡难度表";
constexpr const char* MAPS = "地图表";

// Repair cards whose repair is not capped at the equipment's full durability.
constexpr int UNCAPPED_WEAPON_REPAIR = 300021;
constexpr int UNCAPPED_SHIELD_REPAIR = 300020;
constexpr const char* FEVER_CHARM = "buff10029";
constexpr int FEVER_STONE = 14;
constexpr std::array<double, 5> FEVER_STONE_BONUS{0.10, 0.15, 0.20, 0.25, 0.30};
constexpr int VIOLENCE_STONE = 9;
constexpr std::array<double, 5> VIOLENCE_STONE_CHANCE{0.1, 0.2, 0.3, 0.4, 0.5};
constexpr int FEVER_BASE = 1000;
constexpr int FEVER_STEP = 500;
constexpr int GOLD_PIECE = 3;
constexpr int TEXT_QUIT_CHALLENGE_TITLE = 56;
constexpr int TEXT_QUIT_CHALLENGE = 57;
constexpr int TEXT_QUIT_TITLE = 58;
constexpr int TEXT_QUIT = 59;
constexpr float QUIT_CLEANUP_SECONDS = 0.05f;
constexpr float QUIT_MUSIC_SECONDS = 1.f;

// A stone that is not found counts as level 0 and still gives the first entry, not zero, so
// callers check StoneOn first. Levels past the table use its last entry: level 7 reads index 4.
double StoneBonus(const std::array<double, 5>& byLevel, int stone) {
    auto s = LocalData::stash ? LocalData::stash->GetStone(stone) : nullptr;
    int lv = s ? std::clamp(s->lv, 0, static_cast<int>(byLevel.size()) - 1) : 0;
    return byLevel[static_cast<size_t>(lv)];
}

bool StoneOn(int stone) { return LocalData::stash && LocalData::stash->RuneActive(stone); }

void PlayEvt(const engine::Handle<AudioTool>& tool, std::string_view evt) {
    if (AudioTool* t = tool.Get()) t->PlayByEvt(evt);
}

// The running tweens are killed first, so one cut off halfway cannot keep moving the object
// against the restarted "equip" animation.
void RestartEquip(engine::SceneObject* obj) {
    if (!obj) return;
    engine::Tweens::Kill(obj);
    engine::TweenAnim::Restart(obj, "equip");
}

// Music by asset name: the asset bundles first, then the built-in resources.
std::shared_ptr<engine::AudioClip> LoadClip(const std::string& name) {
    if (name.empty()) return nullptr;
    if (auto clip = AssetsMgr::loadAudio(name)) return clip;
    return engine::Resources::Load<engine::AudioClip>(name);
}

engine::AudioSource* MusicSource(const char* name) {
    engine::SceneObject* o = engine::Scene::FindByName(name, true);
    return o ? o->GetComponent<engine::AudioSource>() : nullptr;
}

}  // namespace

// Helpers for UseCard, the follow-up routine AftCardUsed and the escape, nested so that they can
// use BattleRoot's non-public members. Those that return a routine must be awaited or started.
struct BattleRoot::UseSteps {
    // Every live slot other than `self` that holds a true monster.
    static std::vector<Card*> OtherMonsters(BattleRoot& r, Card* self) {
        std::vector<Card*> out;
        for (auto& h : r.cards)
            if (Card* c = h.Get(); c && c != self && c->IsMon(true)) out.push_back(c);
        return out;
    }

    static void ShowWeaponRepair(BattleRoot& r, Card* card, int amount) {
        RestartEquip(r.preset ? r.preset->weaponAnim.Get() : nullptr);
        BattleGUIHelper::CreateHitNum(&r, card, BattleGUIHelper::WEAPON, "+" + std::to_string(amount));
    }

    static void UseKey(BattleRoot& r, Card* card) {
        Player& p = *r.player;
        // A key taken at the maximum is used up without raising the count.
        p.keys = std::clamp(p.keys + 1, 0, BattleCons::MaxKeys);
        if (r.preset) {
            if (engine::Text* t = r.preset->keys.Get()) t->text = fmt::format("{}/{}", p.keys, BattleCons::MaxKeys);
            if (engine::SceneObject* o = r.preset->keyAnim.Get()) engine::TweenAnim::Restart(o, "equip");
        }
        BattleGUIHelper::CreateHitNum(&r, card, BattleGUIHelper::KEY, 1.f);
        // Has to follow the change of p.keys, so that the cards' cost colours are redone with the
        // new count.
        r.ResetAllCardKeysCost();
    }

    // The config pair gives the most targets and the total damage. With 3 and 10 and five other
    // monsters on the board, one to three are chosen, and their parts add up to 10 however many it
    // is.
    static void EffectDamage(BattleRoot& r, Card* card) {
        Vec2 fx = card->config->Get<Vec2>("特效伤害");
        int most = static_cast<int>(fx.x);
        int total = static_cast<int>(fx.y);
        if (most <= 0 || total <= 0) return;
        std::vector<Card*> targets = OtherMonsters(r, card);
        if (targets.empty()) return;
        int n = G::Ram(1, std::min(static_cast<int>(targets.size()), most) + 1);
        std::vector<int> parts = BattleMath::SplitEffectDamage(total, n);
        for (int part : parts) {
            if (targets.empty()) break;
            int i = G::Ram(0, static_cast<int>(targets.size()));
            Card* target = targets[static_cast<size_t>(i)];
            // A chosen monster leaves the list, so no monster takes two parts of the same card.
            targets.erase(targets.begin() + i);
            // The hit may destroy the card, so the critical effect is added through a handle that
            // turns null in that case, not through the raw pointer.
            engine::Handle<Card> alive(target);
            target->FullHitFlow(part, false, false, true, true, HurtActive::Skill);
            if (Card* t = alive.Get()) t->AddCardVfx("Material/vfx_crit");
        }
    }

    // Returns the no-effect flag: a repair for equipment the fighter lacks.
    static bool Repairs(BattleRoot& r, Card* card) {
        Player& p = *r.player;
        int b = card->config->Get<int32_t>("修复耐久");
        int c = card->config->Get<int32_t>("修复能量");
        int d = card->config->Get<int32_t>("修复弹药");
        int e = card->config->Get<int32_t>("修复盾牌");
        bool noEffect = false;
        if (p.weaponId != 0) {
            if (b >= 1) {
                MiniCardType w = p.weaponType;
                if (w == MiniCardType::单手武器 || w == MiniCardType::双手武器 || w == MiniCardType::义手) {
                    int v = G::Ram(1, b + 1);
                    p.atkAddRound += v;
                    if (card->cardId != UNCAPPED_WEAPON_REPAIR)
                        p.atkAddRound = std::min(p.atkAddRound, p.atkAddRoundTotal);
                    // Shows the amount drawn, not what the cap let through: at 4 of 6 with a draw
                    // of 4, the durability ends at 6 and the number reads +4.
                    ShowWeaponRepair(r, card, v);
                } else {
                    noEffect = true;
                }
            }
            if (c > 0) {
                if (p.weaponType == MiniCardType::法杖) {
                    int v = G::Ram(1, c + 1);
                    p.atkAddRound += v;
                    ShowWeaponRepair(r, card, v);
                } else {
                    noEffect = true;
                }
            }
            if (d > 0) {
                if (p.weaponType == MiniCardType::远程武器) {
                    int v = G::Ram(1, d + 1);
                    p.atkAddRound += v;
                    ShowWeaponRepair(r, card, v);
                } else {
                    noEffect = true;
                }
            }
            BattleGUIHelper::RefreshPlayerUI(&r, false);
        } else if (b > 0 || c > 0 || d > 0) {
            noEffect = true;
        }
        if (e >= 1) {
            if (p.shieldId == 0) {
                noEffect = true;
            } else {
                // The draw's upper end is exclusive: a repair of e restores 1 to e - 1.
                int f = G::Ram(1, e);
                p.defAddRound += f;
                if (card->cardId != UNCAPPED_SHIELD_REPAIR) p.defAddRound = std::min(p.defAddRound, p.defAddRoundTotal);
                RestartEquip(r.preset ? r.preset->shieldAnim.Get() : nullptr);
                BattleGUIHelper::CreateHitNum(&r, card, BattleGUIHelper::SHIELD, "+" + std::to_string(f));
                BattleGUIHelper::RefreshPlayerUI(&r, false);
            }
        }
        return noEffect;
    }

    static void Heal(BattleRoot& r, Card* card) {
        const CardData& d = *card->cardData;
        // A positive healP.x is a fraction of the fighter's total and takes precedence over the
        // fixed amount in heal. With healP (0.5, 1) and a total of 20 the card heals 10 at once;
        // the second number is the count of rounds.
        bool byShare = d.healP.x > 0;
        int rounds = static_cast<int>(byShare ? d.healP.y : d.heal.y);
        if (rounds != 1) return;  // a heal over several rounds acts through its buff
        int amount = byShare ? BattleMath::CeilOf(BattleMath::Decimal(d.healP.x) * r.player->hpTotal)
                             : static_cast<int>(d.heal.x);
        BattleGUIHelper::CreateHitNum(&r, card, BattleGUIHelper::HP, static_cast<float>(amount));
        r.player->Heal(amount, true, HealType::Moment);
        r.PushWaitGUI(GUIType::HealFull);
    }

    static void Food(BattleRoot& r, Card* card) {
        const CardData& d = *card->cardData;
        // As with Heal, this handles just the one-round case; a second value other than 1 changes
        // nothing here. Both values are cut to whole numbers.
        if (d.power.x <= 0 || static_cast<int>(d.power.y) != 1) return;
        int v = static_cast<int>(d.power.x);
        r.player->HealPower(v, HealType::Persistent);
        BattleGUIHelper::RefreshJumpBarUI(&r, false);
        BattleGUIHelper::CreateHitNum(&r, card, BattleGUIHelper::POWER, static_cast<float>(v));
    }

    // The charm and the stone add up instead of multiplying: 1.3 plus 0.20 gives a factor of 1.5,
    // so a monster worth 20 brings 30 fever.
    static void AddFever(BattleRoot& r, Card* card) {
        double factor = r.buffMgr.Contains(FEVER_CHARM) ? 1.3 : 1.0;
        if (StoneOn(FEVER_STONE)) factor += StoneBonus(FEVER_STONE_BONUS, FEVER_STONE);
        // Kept because AftFeverChanged may set the fever back to zero, and the display needs the
        // value from before the gain.
        int before = r.fever;
        r.fever += BattleMath::CeilOf(factor * card->config->Get<int32_t>("狂气"));
        r.AftFeverChanged();
        BattleGUIHelper::RefreshFeverValue(&r, before);
    }

    // The live slots that stand in the way of an escape.
    static int Enemies(BattleRoot& r) {
        int n = 0;
        for (auto& h : r.cards) {
            Card* c = h.Get();
            if (c && c->cardType != CardType::Used && (c->IsMon(true) || c->cardType == CardType::陷阱)) ++n;
        }
        return n;
    }

    // A slot takes a card left behind (a drop, a chest's content) and shows it.
    static engine::Routine Reveal(Card* card, CardDataPtr data, bool isMonster, bool keepFeat) {
        engine::Handle<Card> slot(card);
        card->cardData = data;
        card->Reset(data->id, isMonster, data->hp, keepFeat);
        // Raised before the turn starts, so the wait below cannot find the slot idle and finish
        // too early. The wait also ends if the slot is destroyed, since onAnim would never be
        // lowered then.
        card->onAnim = true;
        card->Turn(0, true);
        co_await engine::WaitUntil{[slot] { return !slot || !slot->onAnim; }};
    }

    // Kind 1 is a monster and any other kind an item, whose type is looked up. The card was not
    // part of the set-up's count, so it is added here. A trap dropped this way goes off as soon as
    // it has been revealed, provided the slot still exists.
    static engine::Routine OwnDrop(BattleRoot& r, Card* card, int kind, int id) {
        bool mon = kind == 1;
        CardType type = mon ? CardType::魔物 : ConfigRead::Get<CardType>(ITEMS, id, "类型");
        auto data = std::make_shared<CardData>();
        data->Init(id, mon, type, 0);
        data->summon = Summon::Stay;
        // An item has no hit points of its own; like every dealt item it takes 1
        // (with 0 it could never be tapped).
        data->hp = mon ? data->hpTotal : 1;
        r._allCardCount += 1;
        engine::Handle<Card> slot(card);
        co_await Reveal(card, data, mon, true);
        if (slot && mon && slot->mt == MonsterType::陷阱种) co_await r.TriggerTrap();
    }

    // Takes the first card of the pool that is neither a monster nor a trap.
    static CardDataPtr TakePoolItem(BattleRoot& r) {
        auto it = std::find_if(r._cg.begin(), r._cg.end(),
                               [](const CardDataPtr& c) { return c && static_cast<int>(c->type) >= 2; });
        if (it == r._cg.end()) return nullptr;
        CardDataPtr c = *it;
        r._cg.erase(it);
        return c;
    }

    // Null stands for a chest without content: an unknown box type, a missing stash, or a dungeon,
    // for which ref is never filled.
    static Config::LvConfig* BoxConfig(BattleRoot& r, BoxType box) {
        const std::string* column = BattleCons::BoxField().get(box);
        if (!column || !LocalData::stash) return nullptr;
        tabledb::LevelConfigRef ref;
        if (r._type == BattleType::Challenge)
            ref = ConfigRead::Get<tabledb::LevelConfigRef>(
                CHALLENGE_ROWS, "difficult_" + std::to_string(LocalData::stash->challengeData->difficulty), *column);
        else if (r._type == BattleType::Practice)
            ref = ConfigRead::Get<tabledb::LevelConfigRef>(
                PRACTICE_ROWS, "difficult_" + std::to_string(LocalData::stash->practiceData->difficulty), *column);
        return ref ? Config::LvConfigs::Get(ref) : nullptr;
    }

    // Null makes PlayBGM raise no event, so whatever is playing goes on. A dungeon picks at random
    // from one of two lists, depending on _monsterCid, while the other modes have a single track.
    static std::shared_ptr<engine::AudioClip> BattleClip(BattleRoot& r) {
        switch (r._type) {
            case BattleType::Challenge:
                if (!r._challengeConf) return nullptr;
                return LoadClip("Sound/Music/" + r._challengeConf->Get<std::string>("战斗音乐"));
            case BattleType::Dungeon: {
                auto& cache = LocalData::cache;
                if (!cache || !cache->mapCtrler || !cache->mapCtrler->mapId) return nullptr;
                auto list = ConfigRead::Get<std::vector<std::string>>(MAPS, *cache->mapCtrler->mapId,
                                                                      r._monsterCid == GOLD_PIECE ? "首领战斗" : "战斗音乐");
                if (list.empty()) return nullptr;
                int i = G::Ram(0, static_cast<int>(list.size()));
                return LoadClip("Sound/Music/" + list[static_cast<size_t>(i)]);
            }
            case BattleType::Practice:
                return r._lvConfig ? LoadClip(r._lvConfig->audio.name) : nullptr;
        }
        return nullptr;
    }
};

// Applies one card and decides what follows. The effect comes first, then the buff and sound of a
// spent item, then the fighter's death, and only a spent card with a living fighter goes on to
// AftCardUsed. A call with safeHit does not raise onUseCard, and its damage skips HitPlayer, so
// there is no critical draw.
void BattleRoot::UseCard(Card* card, CardType cardType, bool safeHit, bool, int hurt) {
    if (!card || cardType == CardType::Used || !player || player->state == PlayerState::Killed || !card->config) return;
    if (_type == BattleType::Challenge) {
        if (!CheckUseCard()) return;
        // Set as soon as the use is accepted. On a reward layer CheckUseCard then refuses the next
        // one, and CheckPropel takes the round as finished.
        _pickGift = true;
    }
    if (!safeHit) onUseCard.Invoke(card);
    // Comes before the effect, so the battle counts as begun, with the specials in the pool and
    // the challenge entered, when the first card acts.
    if (!started) OnBattleStart();

    bool noEffect = false;
    switch (cardType) {
        case CardType::魔物:
            if (safeHit) {
                hurt = player->Vampire(card, hurt);
                player->ReduceHp(0, hurt);
            } else {
                HitPlayer(card->damage + card->damageAddit, card, hurt);
            }
            break;
        case CardType::盾牌: player->UseShield(card); break;
        case CardType::武器: player->UseWeapon(card); break;
        case CardType::治疗: UseSteps::Heal(*this, card); break;
        case CardType::食物: UseSteps::Food(*this, card); break;
        case CardType::特效:
            if (card->cardId == BattleCons::KeyId) {
                UseSteps::UseKey(*this, card);
            } else if (card->cardId == BattleCons::RebornId) {
                MsgBox::Show("BattleScene_12");
                player->Reborn();
            } else {
                UseSteps::EffectDamage(*this, card);
                noEffect = UseSteps::Repairs(*this, card);
            }
            break;
        default: break;  // traps and items act through their buffs
    }

    // Read from the slot after the effect has run, while the cardType argument still tells what
    // the card was. The code below needs both: the slot to see that the card is spent, the
    // argument to choose the buff.
    bool spent = card->cardType == CardType::Used;
    if (spent && card->hp < 1 && cardType != CardType::魔物) {
        buffMgr.Add(card, cardType);
        if (noEffect) {
            PlayEvt(audioTool, "Custom_Card");
        } else if (auto sound = card->config->Get<tabledb::SoundRef>("音效")) {
            QvAudioMgr::inst()->PlaySoundByClip(engine::Resources::Load<engine::AudioClip>(sound.name), false, 1);
        }
    }

    BattleGUIHelper::RefreshPlayerUI(this, false);
    BattleGUIHelper::ResetJumpDesc(this);

    if (player->state == PlayerState::Killed) {
        StartRoutine(BattleGUIHelper::OnBattleEndGUI(this, BattleResult::Dead));
        return;
    }
    if (!spent || card->hp > 0) return;
    // Must come before AftCardUsed, which can put a drop into the same slot and so replace the
    // config the fever is read from.
    if (_type == BattleType::Challenge && card->IsMon(false)) UseSteps::AddFever(*this, card);
    StartRoutine(AftCardUsed(card));
}

// A use is refused in one case: a challenge's reward layer where a card has been taken already.
bool BattleRoot::CheckUseCard() const { return _type != BattleType::Challenge || !(IsRewardLayer() && _pickGift); }

void BattleRoot::HitPlayer(int damage, Card* card, int hurt) {
    // Drawn from 0: a monster without a critical chance still lands one in 10000.
    int r = G::Ram(0, 10000);
    // A chance of 0.25 is met by draws from 0 to 2500. A critical hit doubles the damage, 7
    // becoming 14, while hurt is passed on unchanged.
    if (card && card->cardData && r <= BattleMath::Decimal(card->cardData->crit) * 10000) {
        engine::Log::Info("怪物暴击");
        if (preset)
            if (engine::SceneObject* fx = preset->hurtAnimWithoutCard.Get()) {
                fx->SetActive(true);
                engine::TweenAnim::Restart(fx, "effect_on");
            }
        damage *= 2;
    }
    player->Hitted(card, damage, true, hurt);
}

// The threshold grows with each outburst: 1000 first, then 1500, then 2000. Fever above it is
// lost, as the value goes back to zero: reaching 1600 after one outburst leaves 0, not 100. The
// count of outbursts is restored with a saved challenge by Load, so the raised threshold survives
// a resume.
void BattleRoot::AftFeverChanged() {
    if (fever < triggerFeverTimes * FEVER_STEP + FEVER_BASE) return;
    player->Reborn();
    int violence = 2;
    if (StoneOn(VIOLENCE_STONE)) {
        int r = G::Ram(1, 10000);
        if (r <= 10000 * StoneBonus(VIOLENCE_STONE_CHANCE, VIOLENCE_STONE)) violence = 4;
    }
    buffMgr.violent(violence);
    if (buffMgr.invincible() > 0) {
        MsgBox::Show("BattleScene_15");
        buffMgr.invincible(0);
    }
    MsgBox::Show("BattleScene_13");
    BattleGUIHelper::RefreshPlayerUI(this, false);
    fever = 0;
    triggerFeverTimes += 1;
}

// Decides what a spent slot leaves behind, as a chain in which the first match wins: chest
// content, the monster's own drop, then the challenge chance, the carried drop or the practice
// chance. After each wait the slot is tested again, because meanwhile it may have been destroyed
// or filled by a new card.
engine::Routine BattleRoot::AftCardUsed(Card* card) {
    if (!card) co_return;
    engine::Handle<Card> slot(card);
    co_await engine::WaitUntil{[slot] { return !slot || !slot->onAnim; }};
    if (!slot || card->cardType != CardType::Used) co_return;
    card->feat->AftKillTurn(card);
    // A trait still at work may fill the slot itself (a fiend's summon): nothing
    // is dropped or counted before it ends, nor once the slot is live again.
    co_await engine::WaitUntil{[slot] { return !slot || !slot->feat || slot->feat->GUIEnd(); }};
    if (!slot || card->cardType != CardType::Used) co_return;
    if (card->boxType != BoxType::None) {
        // An unopened chest leaves nothing, and an opened one never falls through to the monster
        // drops below.
        if (card->boxOpened) co_await OpenBox(card);
        co_return;
    }
    if (card->hp > 0 || !card->isMon || !card->config) co_return;

    Vec2 drop = card->config->Get<Vec2>("掉落");
    int kind = static_cast<int>(drop.x);
    int id = static_cast<int>(drop.y);
    if (kind > 0 && id > 0) {
        co_await UseSteps::OwnDrop(*this, card, kind, id);
        co_return;
    }
    if (_type == BattleType::Challenge) {
        if (card->mt == MonsterType::陷阱种 || !_challengeConf) co_return;
        int r = G::Ram(0, 10000);
        // The chance is in ten-thousandths with the buffs' bonus added: 2500 plus 500 lets draws
        // from 0 to 3000 pass.
        if (_challengeConf->Get<int32_t>("掉落几率") + buffMgr.challengeDropProb < r) co_return;
        if (CardDataPtr item = PickOneChallengeCard(card->cardIdx, CardType::道具))
            co_await UseSteps::Reveal(card, item, false, false);
        co_return;
    }
    if (_dropMap.contains(card->cardData) && !_cgItemDrop.empty()) {
        // Taking the monster out of the set makes it pay once. The item is drawn now from those
        // that remain, so which monster gives the key, for instance, is not fixed in advance.
        _dropMap.erase(card->cardData);
        int i = G::Ram(0, static_cast<int>(_cgItemDrop.size()));
        CardDataPtr item = _cgItemDrop[static_cast<size_t>(i)];
        _cgItemDrop.erase(_cgItemDrop.begin() + i);
        ResetRoundDesc(false);
        co_await UseSteps::Reveal(card, item, false, false);
        co_return;
    }
    if (_type == BattleType::Practice && _dropProb > 0) {
        int r = G::Ram(0, 10000);
        if (_dropProb < r || card->mt == MonsterType::陷阱种) co_return;
        if (CardDataPtr item = UseSteps::TakePoolItem(*this)) co_await UseSteps::Reveal(card, item, false, false);
    }
}

// The content was not counted at set-up, so the card total grows by one, and the round text is
// refreshed before the card is turned.
engine::Routine BattleRoot::OpenBox(Card* card) {
    if (!card) co_return;
    Config::LvConfig* conf = UseSteps::BoxConfig(*this, card->boxType);
    if (!conf) co_return;  // a dungeon chest holds nothing
    conf->ReInitRamList();
    CardDataPtr item = conf->GetOne(CardType::道具, false);
    if (!item) co_return;
    _allCardCount += 1;
    ResetRoundDesc(false);
    co_await UseSteps::Reveal(card, item, false, false);
}

// Called when the key count changes, since a chest's cost colour depends on it. Empty slots are
// skipped.
void BattleRoot::ResetAllCardKeysCost() {
    for (auto& h : cards) {
        Card* c = h.Get();
        if (!c) continue;
        c->ResetBoxCostColor();
        // The lock mark follows the trait switch, as the card's loading shows it.
        if (c->cardType == CardType::魔物)
            if (engine::SceneObject* mark = c->lockFeatImg.Get()) mark->SetActive(buffMgr.IsForbid(c->mt));
    }
}

void BattleRoot::JumpRound() {
    if (onJump || guiBlock) return;
    StartRoutine(JumpRoundCo());
}

engine::Routine BattleRoot::JumpRoundCo() {
    // Counted before PropelDatas replaces the board, so the price is that of the cards being left.
    // Three enemies at a cost of 2 need 6 points; with 5 the escape is refused before anything has
    // changed. A board without enemies costs nothing.
    int enemies = UseSteps::Enemies(*this);
    if (onJump || guiBlock || !player) co_return;
    int cost = enemies * (preset ? preset->jumpTimesCost : 0);
    // Before the first card use the escape only redeals the board, for free.
    if (started && enemies > 0 && player->jumpTimes < cost) {
        MsgBox::Show("BattleScene_6");
        co_return;
    }
    if (started) PlayEvt(audioTool, "Walk_Away");
    // While this is up CheckPropel treats the round as ready although cards are unused, and a
    // second escape is turned away. Raised after the refusal above, which must leave the board
    // playable.
    onJump = true;
    blockClick = true;
    if (preset)
        if (engine::Button* b = preset->jumpBtn.Get()) b->interactable = false;
    PropelDatas();
    if (started && enemies > 0) {
        player->jumpTimes = std::max(0, player->jumpTimes - cost);
        BattleGUIHelper::RefreshJumpBarUI(this, false);
        BattleGUIHelper::ResetJumpDesc(this);
    }
}

// Opens the dialog; the leaving itself happens in its callback. A dungeon or practice battle ends
// there as a defeat. A challenge is merely closed: its saved record is not touched here, so it can
// be resumed.
void BattleRoot::Quit() {
    bool challenge = _type == BattleType::Challenge;
    if (!challenge && GameContext::inst)
        if (engine::SceneObject* big = GameContext::inst->canvasBig.Get())
            if (engine::SceneObject* panel = big->Find(BattleSceneNames::CONFIRM_PANEL))
                if (auto* confirm = panel->GetComponent<ConfirmUI>()) {
                    // A copy, because the unused cards on the board are added for the dialog's
                    // count and must not enter the real pool.
                    std::vector<CardDataPtr> coming = _cg;
                    for (auto& h : cards)
                        if (Card* c = h.Get(); c && c->cardType != CardType::Used && c->cardData)
                            coming.push_back(c->cardData);
                    confirm->SetNum(coming);
                }
    // The dialog can outlast the battle, so its callback and the music timer hold a handle, which
    // reads as null once this object is gone.
    engine::Handle<BattleRoot> self(this);
    MsgBox::ShowNorConfirm(G::Content(challenge ? TEXT_QUIT_CHALLENGE_TITLE : TEXT_QUIT_TITLE),
                           G::Content(challenge ? TEXT_QUIT_CHALLENGE : TEXT_QUIT), [self] {
                               BattleRoot* r = self.Get();
                               // The battle ended while the dialog was open: nothing is left to quit.
                               if (!r || r->over) return;
                               if (r->_type != BattleType::Challenge) {
                                   r->StartRoutine(BattleGUIHelper::OnBattleEndGUI(r, BattleResult::Dead));
                                   return;
                               }
                               // Left now: a deal under way or about to start must not run on
                               // the hidden board (the set-up of the resume clears both).
                               r->isOnEndGUI = true;
                               r->_onPropel = false;
                               engine::Routines::StopAll(r->Owner());
                               // Nor does a card's animation run to its end (a fall would turn the card).
                               for (auto& h : r->cards)
                                   if (Card* c = h.Get()) {
                                       engine::Tweens::Kill(c->Owner());
                                       engine::Timer::CancelAll(c->Owner());
                                   }
                               r->skillBinder.Dispose();
                               if (IChallengeUI* ui = r->challengeUI.Get()) ui->Reset();
                               if (engine::SceneObject* quit = r->preset ? r->preset->quitBattleBtn.Get() : nullptr)
                                   vscript::GraphEvents::Raise(quit, BattleSceneNames::EVT_END);
                               r->StopBgm();
                               r->buffMgr.Clear();
                               engine::SceneObject* owner = r->Owner();
                               // A second sweep shortly afterwards. The steps since the first
                               // StopAll, such as the interface reset, the graph event and the
                               // clearing of the buffs, may have started timers or routines on
                               // this object again.
                               engine::Timer::Start({.duration = QUIT_CLEANUP_SECONDS,
                                                     .onComplete =
                                                         [owner] {
                                                             engine::Timer::CancelAll(owner);
                                                             engine::Routines::StopAll(owner);
                                                         },
                                                     .owner = owner,
                                                     .pauseWhileHidden = true});
                               // Not the controller's: the clean-up above cancels the controller's timers.
                               // The main music's own, so it ends with the scene like everything else.
                               engine::AudioSource* music = MusicSource(BattleSceneNames::MAIN_MUSIC);
                               engine::Timer::Start({.duration = QUIT_MUSIC_SECONDS,
                                                     .onComplete =
                                                         [self] {
                                                             if (BattleRoot* b = self.Get()) b->PlayMainBgm();
                                                         },
                                                     .owner = music ? music->Owner() : nullptr});
                           });
}

void BattleRoot::PlayBGM() {
    if (auto clip = UseSteps::BattleClip(*this))
        if (preset) vscript::GraphEvents::Raise(preset->graphMusic.Get(), BattleSceneNames::EVT_BATTLE_BGM, {clip});
}

void BattleRoot::StopBgm() {
    if (engine::AudioSource* s = MusicSource(BattleSceneNames::BATTLE_MUSIC)) s->Stop();
}

void BattleRoot::PlayMainBgm() {
    if (engine::AudioSource* s = MusicSource(BattleSceneNames::MAIN_MUSIC)) s->Play();
}

// An effect already waiting is not queued twice, so several heals in one frame show a single
// flash. UpdateExt empties the queue on its next tick.
void BattleRoot::PushWaitGUI(GUIType gui) {
    if (std::find(_waitForShowGUI.begin(), _waitForShowGUI.end(), gui) == _waitForShowGUI.end())
        _waitForShowGUI.push_back(gui);
}

void BattleRoot::ShowWaitGUI() {
    std::vector<GUIType> queued;
    // Swapped out first, so an effect pushed while these are shown lands in the fresh queue for
    // the next tick and cannot disturb the loop.
    queued.swap(_waitForShowGUI);
    auto show = [](const engine::ObjectRef& o, bool on) {
        if (engine::SceneObject* obj = o.Get()) obj->SetActive(on);
    };
    for (GUIType gui : queued) {
        switch (gui) {
            case GUIType::HealFull: if (preset) show(preset->healAnimWithoutCard, true); break;
            case GUIType::HurtFull:
                if (preset) {
                    show(preset->hurtAnimWithoutCard, true);
                    // The flash hides itself at the end of its tween; shown without it, it would stay.
                    if (engine::SceneObject* fx = preset->hurtAnimWithoutCard.Get())
                        engine::TweenAnim::Restart(fx, "effect_on");
                }
                break;
            case GUIType::DevilNotice: MsgBox::Show("MonsterEffect_7"); break;
            case GUIType::WormNotice: if (preset) show(preset->wormHurtEffect, true); break;
            case GUIType::Poisoning: if (preset) show(preset->poisoning, true); break;
            case GUIType::PoisoningExit: if (preset) show(preset->poisoning, false); break;
        }
    }
}

// Holds the battle until no card's trait is still at work. A call made while another is waiting
// returns at once instead of waiting too, so its caller must not take the return as a sign that
// the traits are done.
engine::Routine BattleRoot::PushMonFeatGUIWait() {
    if (_onWaitMFeat) co_return;
    // Lets go also when the wait is stopped half-way (the end of the battle).
    struct Waiting {
        engine::Handle<BattleRoot> root;
        ~Waiting() {
            if (BattleRoot* r = root.Get()) r->_onWaitMFeat = false;
        }
    };
    _onWaitMFeat = true;
    Waiting waiting{engine::Handle<BattleRoot>(this)};
    // While held, CheckPropel does not advance and JumpRound does nothing. The lock lives in the
    // routine's frame, so it is released when the wait ends and also when the routine is stopped.
    auto lock = guiBlock.Lock();
    engine::Handle<BattleRoot> self(this);
    co_await engine::WaitUntil{[self] {
        BattleRoot* r = self.Get();
        if (!r) return true;
        for (auto& h : r->cards)
            if (Card* c = h.Get(); c && c->feat && !c->feat->GUIEnd()) return false;
        return true;
    }};
}

// Looks the name up without inserting it, so asking about a trait that has not fired gives 0 and
// leaves the map as it was. AddMonsFeatTimes creates the entry at its first count, and
// ResetTransient empties the map for a new battle.
int BattleRoot::GetMonsFeatTimes(const std::string& name) const {
    auto it = monsFeatTrigger.find(name);
    return it == monsFeatTrigger.end() ? 0 : it->second;
}

void BattleRoot::AddMonsFeatTimes(const std::string& name) { monsFeatTrigger[name] += 1; }

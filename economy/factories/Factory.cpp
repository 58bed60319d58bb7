/*
 * Runs a production building as a set of routines over two shared stores, the input stocks and the
 * output pile. One routine per player unit in a trigger moves single items between the wallet and
 * those stores while the unit stands still. The production routine waits until the stocks and the
 * pile allow a cycle, counts it down, then consumes inputs and piles outputs in one step. Awake
 * has to fill the stock map and create the bars before production starts, because the routine uses
 * both. Saving turns stocks and pile into counts listed in the order of the configured entries,
 * and Load reads them back by that order.
 */
#include "economy/factories/Factory.h"

#include <algorithm>
#include <limits>

#include "economy/currency/CurrencyGenerator.h"
#include "economy/factories/FactoryVisualBase.h"
#include "economy/factories/ThingPositionHelper.h"
#include "economy/factories/TriggerObserver.h"
#include "economy/flights/ItemFlyController.h"
#include "economy/saves/GameSaveData.h"
#include "frame/Game.h"
#include "frame/GameConfig.h"
#include "frame/context/InGameContext.h"
#include "frame/currency/MoneyChangeReason.h"
#include "frame/currency/PlayerCurrencyConfig.h"
#include "frame/currency/PlayerCurrencyController.h"
#include "frame/pools/ObjectsPool.h"
#include "frame/sound/receivers/SoundEventReceiver.h"
#include "levelscript/hud/widgets/FactoryProgressbar.h"
#include "levelscript/hud/widgets/UiObjectInfosPanel.h"
#include "platform/core/Find.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/math/Quaternion.h"
#include "platform/data/Methods.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tweens.h"
#include "units/movement/IUnitMoveController.h"
#include "units/stats/UnitStatsPlayer.h"

namespace MainProject {

TOWNHOLD_COMPONENT(Factory);
// Called by the working animation.
TOWNHOLD_METHOD(Factory, PlayWorkFx);

namespace {

constexpr const char* ACCEPTOR_NOT_TRIGGER = "acceptor is not triger!";
constexpr const char* GIVE_AWAY_NOT_TRIGGER = "giveAway is not triger!";

bool IsPlayer(const Engine::Collider* shape) {
    // The component is looked for on the collider's own object, so a collider on a child object
    // without it does not count as the player.
    return shape != nullptr && shape->GetObject().GetComponent<UnitPart::UnitStatsPlayer>() != nullptr;
}

bool IsMoving(const UnitPart::IUnitMoveController& mover) {
    // Both sides are squared, which spares a root: 0.2 m/s gives 0.04 and counts as moving, 0.05
    // m/s gives 0.0025 and counts as still.
    return mover.Velocity().SqrMagnitude() > Factory::STILL_SPEED_SQR;
}

uint16_t ToSaved(int count) {
    // A bare cast would wrap, turning 65536 into 0 and -1 into 65535; the clamp keeps them at
    // 65535 and 0.
    return static_cast<uint16_t>(
        std::clamp(count, 0, static_cast<int>(std::numeric_limits<uint16_t>::max())));
}

const Engine::Template* VisualOf(CurrencyType currency) {
    const PlayerCurrencyConfig* table =
        Game::GameConfig != nullptr ? Game::GameConfig->CurrencyConfig : nullptr;
    return table != nullptr ? table->GetCurrencyVisualTemplate(currency) : nullptr;
}

}  // namespace

std::string Factory::GetSaveName() const {
    // An object named Mill saves as Millfct. Load and UpdateSavableData both look the record up by
    // this, so renaming the object cuts it off from its saved stocks.
    return GetObject().Name() + SAVE_NAME_SUFFIX;
}

void Factory::MakeInactive() {
    GetObject().SetActive(false);
}

void Factory::Activate() {
    GetObject().SetActive(true);
}

float Factory::ProgressFactor() const {
    // Turns the time left into the share done: 0.5 s left of 2 s gives 0.75. A production time of
    // 0 or less reads as finished instead of dividing by it.
    return productionTime > 0.0f ? 1.0f - currentProgressTime / productionTime : 1.0f;
}

void Factory::PlayWorkFx() {
    if (Engine::ParticleSystem* effect = workFx.Get()) {
        effect->Play(true);
    }
}

int Factory::InStock(CurrencyType currency) const {
    const auto found = allInThings.find(currency);
    return found != allInThings.end() ? found->second : 0;
}

bool Factory::IsWorking() const {
    const FactoryVisualBase* visual = factoryVisual.Get();
    // The answer comes from the visual, not from the production routine, so a factory without a
    // visual reads as idle even in mid-cycle.
    return visual != nullptr && visual->IsWorking();
}

bool Factory::CanProductItems() const {
    for (const ProductionInfo& input : inInfos) {
        if (InStock(input.Currency) < input.Count) {
            return false;
        }
    }
    // Only a free place is asked for, not room for the whole output: with 80 items piled, a limit
    // of 81 and three outputs, the cycle starts and the pile ends at 83. With no inputs configured
    // this is the only condition.
    return static_cast<int>(allOutThings.size()) < maxOutThingsCount;
}

// Stocks of 3 and 5 against limits of 10 and 10 give 8 / 20 = 0.4, so the bar shows the total fill
// and not whether each input has enough.
float Factory::CalculateWorkload() const {
    int stocks = 0;
    for (const auto& [currency, stock] : allInThings) {
        stocks += stock;
    }
    int limits = 0;
    for (const ProductionInfo& input : inInfos) {
        limits += input.MaxInStack;
    }
    // Limits summing to 0 leave nothing to fill.
    return limits > 0 ? static_cast<float>(stocks) / static_cast<float>(limits) : 0.0f;
}

Engine::Vector3 Factory::PilePosition(int index) const {
    // The offset is added in world axes, so turning the factory does not turn the pile around it.
    return GetTransform().Position() + outLocalPosition +
           ThingPositionHelper::OutDirectionPill(index, outOffset, PILE_SIDE, PILE_SIDE, yOffset);
}

void Factory::Awake() {
    SavableObjectBase::Awake();
    // A currency listed twice among the inputs keeps one stock, the first entry's key.
    allInThings.clear();
    for (const ProductionInfo& input : inInfos) {
        allInThings.emplace(input.Currency, 0);
    }
    allOutThings.clear();
    WatchTrigger(inThingsTrigger.Get(), ACCEPTOR_NOT_TRIGGER, true);
    WatchTrigger(outThingTrigger.Get(), GIVE_AWAY_NOT_TRIGGER, false);
    CreateBars();
    // OnEnable makes the same call; StartProductionRoutine stops the earlier routine first, so the
    // two never leave two cycles running.
    StartProductionRoutine();
}

void Factory::OnEnable() {
    // A cycle cut short by switching off starts again from the full production time. It cost
    // nothing, because inputs are consumed only at the end of a cycle.
    StartProductionRoutine();
}

void Factory::OnDisable() {
    // The bars live on the HUD: a factory switched off mid-cycle must not leave them shown.
    ShowBars(false);
}

void Factory::OnDestroy() {
    // The observers sit on the triggers' objects, which may outlive the factory, and would
    // otherwise go on calling a destroyed one.
    for (Engine::Collider* trigger : {inThingsTrigger.Get(), outThingTrigger.Get()}) {
        if (trigger == nullptr) {
            continue;
        }
        if (TriggerObserver* observer = trigger->GetObject().GetComponent<TriggerObserver>()) {
            observer->OnEnter.UnsubscribeAll(this);
            observer->OnExit.UnsubscribeAll(this);
        }
    }
}

void Factory::WatchTrigger(Engine::Collider* trigger, const char* notTriggerLine, bool acceptor) {
    if (trigger == nullptr) {
        return;
    }
    if (!trigger->IsTrigger) {
        // The wrong setup is only logged; the observer is still attached and subscribed below.
        Engine::Log::Error(notTriggerLine);
    }
    Engine::SceneObject& holder = trigger->GetObject();
    TriggerObserver* observer = holder.GetComponent<TriggerObserver>();
    // An observer already on the object is shared, which is why OnDestroy removes just this
    // factory's subscriptions and leaves the component.
    if (observer == nullptr) {
        observer = &holder.AddComponent<TriggerObserver>();
    }
    if (acceptor) {
        observer->OnEnter.Subscribe(this, &Factory::OnAcceptorEnter);
        observer->OnExit.Subscribe(this, &Factory::OnAcceptorExit);
    } else {
        observer->OnEnter.Subscribe(this, &Factory::OnGiveAwayEnter);
        observer->OnExit.Subscribe(this, &Factory::OnGiveAwayExit);
    }
}

void Factory::CreateBars() {
    MainGame::UI::UiObjectInfosPanel* panel =
        Engine::Find::FirstObjectOfType<MainGame::UI::UiObjectInfosPanel>(true);
    // Without the HUD panel both bars stay null and production runs on without them, since
    // ShowBars skips null bars.
    if (panel == nullptr) {
        return;
    }
    auto bind = [&](const Engine::Template* source, Engine::Vector3 offset,
                    MainGame::UI::IHasProgress* shown) -> MainGame::UI::FactoryProgressbar* {
        if (source == nullptr) {
            return nullptr;
        }
        Engine::SceneObject* element = panel->AddElement(source, &GetTransform(), false, offset);
        MainGame::UI::FactoryProgressbar* bar =
            element != nullptr ? element->GetComponent<MainGame::UI::FactoryProgressbar>() : nullptr;
        if (bar != nullptr) {
            bar->Init(shown);
        }
        // Hidden until a cycle shows it. This covers an element lacking the bar component too,
        // because ShowBars has no reference through which to reach it.
        if (element != nullptr) {
            element->SetActive(false);
        }
        return bar;
    };
    progressbar = bind(progressbarTemplate, Engine::Vector3::Zero(), this);
    // The second bar needs its own progress source, as the factory's own ProgressFactor already
    // reports the cycle.
    filledProgressbar =
        bind(filledProgressbarTemplate, Engine::Vector3::Up() * filledProgressbarOffset, &filledInfo);
}

// A unit with no entry is left alone, so the enter handlers can call this without checking first.
// The routine is stopped before its handle is erased, as the handle is the only way to reach it.
void Factory::RemoveObserverFromRoutines(UnitRoutines& routines, Engine::SceneObject* unit) {
    const auto found = routines.find(unit);
    if (found == routines.end()) {
        return;
    }
    StopRoutine(found->second);
    routines.erase(found);
}

void Factory::OnAcceptorEnter(TriggerObserver*, Engine::Collider* other) {
    if (!IsPlayer(other)) {
        return;
    }
    Engine::SceneObject* unit = &other->GetObject();
    // Ends the routine of an earlier entry whose exit was not seen; two routines for one unit
    // would move items at double speed.
    RemoveObserverFromRoutines(inThingsRoutines, unit);
    if (!GetObject().IsActiveInHierarchy()) {
        return;
    }
    inThingsRoutines[unit] =
        StartRoutine(InThingsRoutine(unit->GetComponent<UnitPart::IUnitMoveController>(), unit));
}

void Factory::OnAcceptorExit(TriggerObserver*, Engine::Collider* other) {
    if (IsPlayer(other)) {
        RemoveObserverFromRoutines(inThingsRoutines, &other->GetObject());
    }
}

void Factory::OnGiveAwayEnter(TriggerObserver*, Engine::Collider* other) {
    if (!IsPlayer(other)) {
        return;
    }
    Engine::SceneObject* unit = &other->GetObject();
    // Same rule as at the acceptor, but in a separate map, so a unit standing in both triggers can
    // hand in and collect at the same time.
    RemoveObserverFromRoutines(outThingsRoutines, unit);
    if (!GetObject().IsActiveInHierarchy()) {
        return;
    }
    outThingsRoutines[unit] =
        StartRoutine(OutThingsRoutine(unit->GetComponent<UnitPart::IUnitMoveController>(), unit));
}

void Factory::OnGiveAwayExit(TriggerObserver*, Engine::Collider* other) {
    if (IsPlayer(other)) {
        RemoveObserverFromRoutines(outThingsRoutines, &other->GetObject());
    }
}

// Both references are read again on each pass because the unit can be destroyed during a wait. A
// moving unit is tested every frame, so the transfer starts as soon as it stops; a unit without a
// mover counts as standing still. The default delay of 0.05 s allows at most about 20 items a
// second.
Engine::Routine Factory::InThingsRoutine(Engine::Ref<UnitPart::IUnitMoveController> mover,
                                         Engine::Ref<Engine::SceneObject> unit) {
    for (;;) {
        const UnitPart::IUnitMoveController* moving = mover.Get();
        const Engine::SceneObject* at = unit.Get();
        if (at == nullptr) {
            co_return;
        }
        if (moving != nullptr && IsMoving(*moving)) {
            co_await Engine::WaitFrame{};
            continue;
        }
        // The result is ignored on purpose: with nothing to move the loop keeps trying, since a
        // cycle may free a stock or the wallet may gain currency while the unit waits.
        TakeInputItem(at->GetTransform());
        co_await Engine::WaitSeconds{inOutDelay};
    }
}

Engine::Routine Factory::OutThingsRoutine(Engine::Ref<UnitPart::IUnitMoveController> mover,
                                          Engine::Ref<Engine::SceneObject> unit) {
    for (;;) {
        const UnitPart::IUnitMoveController* moving = mover.Get();
        Engine::SceneObject* at = unit.Get();
        if (at == nullptr) {
            co_return;
        }
        if (moving != nullptr && IsMoving(*moving)) {
            co_await Engine::WaitFrame{};
            continue;
        }
        // An empty pile does not end the routine, so a waiting unit collects new items as cycles
        // finish.
        GiveOutputItem(at->GetTransform());
        co_await Engine::WaitSeconds{inOutDelay};
    }
}

bool Factory::TakeInputItem(const Engine::Transform& unit) {
    PlayerCurrencyController* wallet = Game::CurrencyController.get();
    if (wallet == nullptr) {
        return false;
    }
    // The first entry with currency in the wallet and room in its stock wins, and one call moves
    // one item. With two inputs limited to 10 the first therefore fills to 10, or drains the
    // wallet, before the second gets any.
    for (const ProductionInfo& input : inInfos) {
        int& stock = allInThings[input.Currency];
        if (wallet->GetCount(input.Currency) <= 0 || stock >= input.MaxInStack) {
            continue;
        }
        if (CurrencyGenerator* generator =
                InGameContext::Current != nullptr ? InGameContext::Current->CurrencyGenerator() : nullptr) {
            generator->GenerateCurrency(VisualOf(input.Currency), unit.Position(), true,
                                        GetTransform().Position() + inLocalPosition, {});
        }
        // The item counts from here on, not when its visual lands, so production can use it during
        // the flight and a save in that time does not lose it.
        ++stock;
        wallet->AddCurrency(input.Currency, -1, MoneyChangeReason::NoN);
        PlayUiSound(itemPutConfig);
        OnChange.Raise();
        UpdateFill();
        return true;
    }
    return false;
}

bool Factory::GiveOutputItem(Engine::Transform& unit) {
    if (allOutThings.empty()) {
        return false;
    }
    // Copied before pop_back, which destroys the element. Taking from the back keeps the pile free
    // of gaps, as PlaceOutThing uses the pile's size as the next place.
    const OutThingInfo item = allOutThings.back();
    allOutThings.pop_back();
    Engine::SceneObject* visual = item.Visual.Get();
    ItemFlyController* flights =
        InGameContext::Current != nullptr ? InGameContext::Current->ItemFlyController() : nullptr;
    if (visual != nullptr && flights != nullptr) {
        ItemMoveFlyConfig::FlyOptions options;
        // From where the item is each frame, so the flight covers the rest of the way from there.
        options.Transform1 = visual;
        options.Transform2 = &unit.GetObject();
        options.Offset2 = Engine::Vector3::Up() * yPickOffset;
        options.TimeScale = 1.0f;
        flights->PickFly(visual->GetTransform(), options);
    } else if (visual != nullptr) {
        // With no flight controller the item goes straight back to the pool, and the player is
        // still credited below.
        InGameContext::LevelObjectsPool().Push(visual);
    }
    if (Game::CurrencyController != nullptr) {
        Game::CurrencyController->AddCurrency(item.Currency, 1, MoneyChangeReason::NoN);
    }
    PlayUiSound(itemPickConfig);
    OnChange.Raise();
    UpdateFill();
    return true;
}

void Factory::StartProductionRoutine() {
    // Keeps at most one production routine alive; a second would consume inputs and pile outputs
    // twice over.
    StopRoutine(prodactionRoutine);
    if (GetObject().IsActiveInHierarchy()) {
        prodactionRoutine = StartRoutine(ProdactionRoutine());
    }
}

Engine::Routine Factory::ProdactionRoutine() {
    for (;;) {
        if (!CanProductItems()) {
            ShowBars(false);
            SetWorking(false);
            // Real time, so an idle factory keeps checking at the same pace whatever the game's
            // time scale is.
            co_await Engine::WaitRealSeconds{IDLE_CHECK_INTERVAL};
            continue;
        }
        // Brings the fill bar up to date with what the previous cycle consumed before the bars are
        // shown.
        UpdateFill();
        SetWorking(true);
        ShowBars(true);
        currentProgressTime = productionTime;
        bool waited = false;
        for (;;) {
            // The frame's time is taken off before the wait, so the current frame counts: 1 s at
            // 0.25 s a frame runs 0.75, 0.5, 0.25, 0 and waits three times.
            currentProgressTime = std::max(currentProgressTime - Engine::Time::DeltaTime(), 0.0f);
            if (currentProgressTime <= 0.0f) {
                break;
            }
            co_await Engine::WaitFrame{};
            waited = true;
        }
        if (!waited) {
            // A cycle shorter than a frame still takes one, so no data makes the loop spin in a frame.
            co_await Engine::WaitFrame{};
        }
        // No wait stands between consuming and piling, so other routines never see the inputs gone
        // without the outputs there.
        ConsumeInputs();
        AddOutThingsOnProduction();
        OnChange.Raise();
    }
}

void Factory::ConsumeInputs() {
    for (const ProductionInfo& input : inInfos) {
        int& stock = allInThings[input.Currency];
        // Two entries of one currency draw on the same stock in turn, and the floor keeps it from
        // going negative: a stock of 3 with counts of 2 and 2 goes to 1, then to 0.
        stock = std::max(stock - input.Count, 0);
    }
}

void Factory::AddOutThingsOnProduction() {
    for (const ProductionInfo& output : outInfos) {
        for (int n = 0; n < output.Count; ++n) {
            Engine::SceneObject* item = PlaceOutThing(output.Currency);
            // An item that could not be pooled is skipped and the rest of the cycle's output is
            // still placed.
            if (item == nullptr) {
                continue;
            }
            Engine::Transform& shape = item->GetTransform();
            // PlaceOutThing leaves the item at full size, as Load needs it; only freshly produced
            // items shrink to nothing here and grow in.
            shape.SetLocalScale(Engine::Vector3::Zero());
            Engine::Tweens::Sequence()
                .Append(Engine::Tweens::Scale(shape, 1.0f, APPEAR_TIME))
                .Append(Engine::Tweens::PunchScale(shape, Engine::Vector3::One() * APPEAR_PUNCH,
                                                   APPEAR_PUNCH_TIME, APPEAR_PUNCH_VIBRATO,
                                                   APPEAR_PUNCH_ELASTICITY));
        }
    }
}

Engine::SceneObject* Factory::PlaceOutThing(CurrencyType currency) {
    // The size before the push is the new item's place, counted from 0. A failed pop returns
    // before the push, so the place stays free for the next item.
    const int index = static_cast<int>(allOutThings.size());
    Engine::SceneObject* item = InGameContext::LevelObjectsPool().Pop(VisualOf(currency), PilePosition(index),
                                                                      Engine::Quaternion::Identity());
    if (item == nullptr) {
        return nullptr;
    }
    // A tween left from the item's earlier use has to end before the scale is set, or it would go
    // on changing it.
    Engine::Tweens::Kill(&item->GetTransform(), true);
    item->GetTransform().SetLocalScale(Engine::Vector3::One());
    allOutThings.push_back(OutThingInfo{currency, item});
    return item;
}

void Factory::SetWorking(bool working) {
    if (FactoryVisualBase* visual = factoryVisual.Get()) {
        // The idle loop passes false again at every check, so the visual gets the same state many
        // times in a row.
        visual->ChangeWorkState(working);
    }
}

void Factory::ShowBars(bool shown) {
    for (MainGame::UI::FactoryProgressbar* bar : {progressbar.Get(), filledProgressbar.Get()}) {
        // Switches only on a real change, as the idle loop asks for hidden bars at every check.
        if (bar != nullptr && bar->GetObject().IsActiveSelf() != shown) {
            bar->GetObject().SetActive(shown);
        }
    }
}

void Factory::UpdateFill() {
    // The bar reads this stored value, not the stocks, so a change to the stocks shows only after
    // this call.
    filledInfo.SetProgressFactor(CalculateWorkload());
}

void Factory::Load() {
    const GameSaveData* channel = GetSpecificSaveData();
    const FactorySaveData* record = channel != nullptr ? channel->FindFactory(GetSaveName()) : nullptr;
    if (record == nullptr) {
        return;
    }
    // Entries are matched by position, not by currency, so reordering the configured inputs would
    // give a saved stock to another currency. The smaller size keeps both lists in range when the
    // configuration has grown or shrunk since the save.
    const size_t inputs = std::min(record->InResources.size(), inInfos.size());
    for (size_t k = 0; k < inputs; ++k) {
        allInThings[inInfos[k].Currency] = record->InResources[k];
    }
    // Two outputs of one currency both saved the count of every pile item of it: the first places it.
    const size_t outputs = std::min(record->OutResources.size(), outInfos.size());
    for (size_t k = 0; k < outputs; ++k) {
        const CurrencyType currency = outInfos[k].Currency;
        const bool placedBefore =
            std::any_of(outInfos.begin(), outInfos.begin() + static_cast<std::ptrdiff_t>(k),
                        [currency](const ProductionInfo& earlier) { return earlier.Currency == currency; });
        if (placedBefore) {
            continue;
        }
        // Items are added to the pile as it stands, so Load expects an empty one. The saved counts
        // hold no order: a pile of A, B, A with outputs A and B comes back as A, A, B.
        for (uint16_t n = 0; n < record->OutResources[k]; ++n) {
            PlaceOutThing(currency);
        }
    }
    UpdateFill();
}

// Writes one number per configured entry, zeros included, because Load finds each value by its
// position. Without a save channel the record is dropped.
void Factory::UpdateSavableData() {
    FactorySaveData record;
    for (const ProductionInfo& input : inInfos) {
        record.InResources.push_back(ToSaved(InStock(input.Currency)));
    }
    for (const ProductionInfo& output : outInfos) {
        const auto piled =
            std::count_if(allOutThings.begin(), allOutThings.end(),
                          [&output](const OutThingInfo& item) { return item.Currency == output.Currency; });
        record.OutResources.push_back(ToSaved(static_cast<int>(piled)));
    }
    if (GameSaveData* channel = GetSpecificSaveData()) {
        channel->AddFactory(GetSaveName(), std::move(record));
    }
}

void Factory::PlayUiSound(const SoundPart::SoundEventConfig* sound) const {
    if (sound != nullptr && Game::UiSoundEventReceiver != nullptr) {
        Game::UiSoundEventReceiver->Play(sound);
    }
}

}  // namespace MainProject

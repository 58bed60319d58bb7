#pragma once

#include <map>
#include <string>
#include <vector>

#include "economy/building/IBuildingBase.h"
#include "economy/saves/SavableObjectBase.h"
#include "frame/currency/CurrencyType.h"
#include "levelscript/hud/widgets/IHasProgress.h"
#include "platform/core/EngineObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/math/Vector3.h"
#include "platform/data/Template.h"

namespace Engine {
class Collider;
class ParticleSystem;
class SceneObject;
class Transform;
}  // namespace Engine

namespace SoundPart {
class SoundEventConfig;
}

namespace MainGame::UI {
class FactoryProgressbar;
}

namespace MainProject::UnitPart {
class IUnitMoveController;
}

namespace MainProject {

class FactoryVisualBase;
class TriggerObserver;

/// A building that turns input currencies into output items. The player's unit standing still in the
/// acceptor trigger hands it one input item every `inOutDelay`; whenever every input holds a cycle's
/// amount and the pile has room it works for `productionTime`, then piles the outputs beside it; the
/// unit standing still in the give-away trigger takes the pile's top item every `inOutDelay`. Stocks
/// and the pile are kept across plays.
class Factory : public SavableObjectBase, public IBuildingBase, public MainGame::UI::IHasProgress {
public:
    /// The factory channel.
    static constexpr int SAVE_MASK = 4;
    /// Appended to the object's name to make its save name.
    static constexpr const char* SAVE_NAME_SUFFIX = "fct";
    /// Squared metres per second above which the unit counts as moving.
    static constexpr float STILL_SPEED_SQR = 0.01f;
    /// Seconds of real time between two tests of an idle factory.
    static constexpr float IDLE_CHECK_INTERVAL = 0.2f;
    /// The pile's places per row and rows per layer.
    static constexpr int PILE_SIDE = 3;
    /// A new pile item's grow, then its punch: seconds, strength, swings, elasticity.
    static constexpr float APPEAR_TIME = 0.15f;
    static constexpr float APPEAR_PUNCH = 0.2f;
    static constexpr float APPEAR_PUNCH_TIME = 1.0f;
    static constexpr int APPEAR_PUNCH_VIBRATO = 4;
    static constexpr float APPEAR_PUNCH_ELASTICITY = 1.0f;

    /// One input or output entry.
    struct ProductionInfo {
        CurrencyType Currency = CurrencyType::Wood;
        int Count = 1;        ///< per cycle: consumed for an input, produced for an output, >= 0
        int MaxInStack = 10;  ///< an input's stock limit, >= 0

        template <class V>
        void VisitFields(V& visit) {
            visit("Currency", Currency);
            visit("Count", Count);
            visit("MaxInStack", MaxInStack);
        }
    };

    /// One item of the pile.
    struct OutThingInfo {
        CurrencyType Currency = CurrencyType::None;
        Engine::Ref<Engine::SceneObject> Visual;  ///< the pooled item
    };

    /// The input fill, shown by the second bar (an engine object, so the bar's weak reference to it
    /// reads empty once the factory is gone).
    class FilledInfo : public Engine::EngineObject, public MainGame::UI::IHasProgress {
    public:
        float ProgressFactor() const override { return progressFactor; }
        void SetProgressFactor(float value) { progressFactor = value; }

    private:
        float progressFactor = 0.0f;
    };

    // ---- IBuildingBase ----
    bool AppearFromScale() const override { return true; }
    void MakeInactive() override;
    void Activate() override;

    /// The running cycle's progress, 0..1 (1 while idle).
    float ProgressFactor() const override;

    /// Plays the work effect with its children; for the authored working animation.
    void PlayWorkFx();

    /// Every input holds a cycle's amount and the pile has room.
    bool CanProductItems() const;
    /// The stocks' sum over the inputs' limits' sum; 0 when the limits sum to 0.
    float CalculateWorkload() const;

    const std::vector<ProductionInfo>& InInfos() const { return inInfos; }
    const std::vector<ProductionInfo>& OutInfos() const { return outInfos; }
    /// The stock of each input currency.
    const std::map<CurrencyType, int>& AllInThings() const { return allInThings; }
    /// The stock of one input currency; 0 for a currency that is no input.
    int InStock(CurrencyType currency) const;
    /// The pile in the order of its places.
    const std::vector<OutThingInfo>& AllOutThings() const { return allOutThings; }
    const FilledInfo& Filled() const { return filledInfo; }
    /// The look shows work.
    bool IsWorking() const;
    /// The created bars, or null.
    MainGame::UI::FactoryProgressbar* Progressbar() const { return progressbar.Get(); }
    MainGame::UI::FactoryProgressbar* FilledProgressbar() const { return filledProgressbar.Get(); }
    /// The world position of pile place `index`.
    Engine::Vector3 PilePosition(int index) const;

    std::string GetSaveName() const override;
    int GetMask() const override { return SAVE_MASK; }
    void Load() override;
    void UpdateSavableData() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("inOutDelay", inOutDelay);
        visit("productionTime", productionTime);
        visit("InInfos", inInfos);
        visit("OutInfos", outInfos);
        visit("maxOutThingsCount", maxOutThingsCount);
        visit("filledProgressbarOffset", filledProgressbarOffset);
        visit("progressbarTemplate", progressbarTemplate);
        visit("filledProgressbarTemplate", filledProgressbarTemplate);
        visit("inThingsTrigger", inThingsTrigger);
        visit("outThingTrigger", outThingTrigger);
        visit("inLocalPosition", inLocalPosition);
        visit("outLocalPosition", outLocalPosition);
        visit("itemPutConfig", itemPutConfig);
        visit("itemPickConfig", itemPickConfig);
        visit("factoryVisual", factoryVisual);
        visit("workFx", workFx);
        visit("yOffset", yOffset);
        visit("yPickOffset", yPickOffset);
        visit("outOffset", outOffset);
    }

private:
    using UnitRoutines = std::map<Engine::SceneObject*, Engine::RoutineHandle>;

    void WatchTrigger(Engine::Collider* trigger, const char* notTriggerLine, bool acceptor);
    void OnAcceptorEnter(TriggerObserver* observer, Engine::Collider* other);
    void OnAcceptorExit(TriggerObserver* observer, Engine::Collider* other);
    void OnGiveAwayEnter(TriggerObserver* observer, Engine::Collider* other);
    void OnGiveAwayExit(TriggerObserver* observer, Engine::Collider* other);
    void RemoveObserverFromRoutines(UnitRoutines& routines, Engine::SceneObject* unit);
    void CreateBars();
    void StartProductionRoutine();
    Engine::Routine ProdactionRoutine();
    Engine::Routine InThingsRoutine(Engine::Ref<UnitPart::IUnitMoveController> mover,
                                    Engine::Ref<Engine::SceneObject> unit);
    Engine::Routine OutThingsRoutine(Engine::Ref<UnitPart::IUnitMoveController> mover,
                                     Engine::Ref<Engine::SceneObject> unit);
    /// Moves one input item from the player; false when none can move.
    bool TakeInputItem(const Engine::Transform& unit);
    /// Hands the pile's top item to the unit; false when the pile is empty.
    bool GiveOutputItem(Engine::Transform& unit);
    void ConsumeInputs();
    void AddOutThingsOnProduction();
    /// Pools an item of the currency at the pile's next place; null when no instance could be had.
    Engine::SceneObject* PlaceOutThing(CurrencyType currency);
    void SetWorking(bool working);
    void ShowBars(bool shown);
    void UpdateFill();
    void PlayUiSound(const SoundPart::SoundEventConfig* sound) const;

protected:
    // Authored fields and state: protected, so tests can set them as a scene file would.
    float inOutDelay = 0.05f;     // seconds of game time between two transfers, > 0
    float productionTime = 1.0f;  // seconds of game time per cycle, > 0
    std::vector<ProductionInfo> inInfos;
    std::vector<ProductionInfo> outInfos;
    int maxOutThingsCount = 81;            // no cycle starts with this many items piled
    float filledProgressbarOffset = 1.0f;  // metres of the fill bar above the factory
    const Engine::Template* progressbarTemplate = nullptr;
    const Engine::Template* filledProgressbarTemplate = nullptr;
    Engine::Ref<MainGame::UI::FactoryProgressbar> progressbar;
    Engine::Ref<MainGame::UI::FactoryProgressbar> filledProgressbar;
    float currentProgressTime = 0.0f;  // seconds left in the running cycle
    std::map<CurrencyType, int> allInThings;
    std::vector<OutThingInfo> allOutThings;
    UnitRoutines inThingsRoutines;
    UnitRoutines outThingsRoutines;
    Engine::Ref<Engine::Collider> inThingsTrigger;
    Engine::Ref<Engine::Collider> outThingTrigger;
    Engine::Vector3 inLocalPosition;
    Engine::Vector3 outLocalPosition;
    const SoundPart::SoundEventConfig* itemPutConfig = nullptr;
    const SoundPart::SoundEventConfig* itemPickConfig = nullptr;
    Engine::Ref<FactoryVisualBase> factoryVisual;
    FilledInfo filledInfo;
    Engine::Ref<Engine::ParticleSystem> workFx;
    Engine::RoutineHandle prodactionRoutine;
    float yOffset = 0.6f;      // the pile's layer step, in units of `outOffset`
    float yPickOffset = 1.0f;  // metres above the unit where handed-out items land
    float outOffset = 1.0f;    // metres between pile places
    bool barsShown = false;
};

}  // namespace MainProject

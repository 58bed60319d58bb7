#pragma once

#include <string>

#include "platform/core/SceneObject.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/data/Template.h"
#include "support/ContentFolder.h"
#include "support/TestWorld.h"
#include "units/jet/Jet.h"

namespace JetTesting {

/// A content folder holding a jet template (a straight 10-unit spline unless the points reshape it)
/// and a splash effect, and a nozzle and an end point in the scene.
class JetTestWorld : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        content.Write("jet/Splash", R"({"type": "Template", "root": {"name": "Splash", "components": [
            {"type": "ParticleSystem", "PlayOnAwake": false, "Looping": true}],
            "children": [{"name": "Drops", "components": [{"type": "ParticleSystem", "PlayOnAwake": false}]}]}})");
        WriteJet("jet/Jet", "");
        nozzle = &Make("Nozzle");
        end = &Make("End");
        end->GetTransform().SetPosition({4, 0, 0});
    }

    /// A jet template with extra fields for its `Jet` component (a JSON fragment starting with a comma).
    void WriteJet(const std::string& path, const std::string& jetFields) {
        content.Write(path, R"({"type": "Template", "root": {"name": "Jet", "components": [
            {"type": "Spline", "Nodes": [{"Position": [0, 0, 0], "Direction": [0, 0, 1]},
                                         {"Position": [0, 0, 10], "Direction": [0, 0, 11]}]},
            {"type": "Jet")" + jetFields +
                                R"(},
            {"type": "JetParticle", "endFxTemplate": "jet/Splash"}]}})");
    }

    Shared::JetPart::Jet& MakeJet(const std::string& path = "jet/Jet") {
        Engine::SceneObject& instance =
            Engine::Instantiate(*Engine::AssetDatabase::Load<Engine::Template>(path));
        return *instance.GetComponent<Shared::JetPart::Jet>();
    }

    Testing::ContentFolder content;
    Engine::SceneObject* nozzle = nullptr;
    Engine::SceneObject* end = nullptr;
};

}  // namespace JetTesting

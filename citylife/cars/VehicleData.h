#pragma once

namespace MainProject {

/// How a car's wheels are driven and built, set on its drive model.
struct VehicleData {
    float MaxMotorTorque = 400.0f;      ///< newton metres per wheel, driving forward, >= 0
    float MaxSteeringAngle = 35.0f;     ///< degrees each way, 0..90
    float MaxBackMotorTorque = 250.0f;  ///< newton metres per wheel, in reverse, >= 0
    float TireMass = 20.0f;             ///< kilograms per wheel, > 0
    float TireStifness = 1.0f;          ///< factor on each wheel's forward grip, >= 0

    template <class V>
    void VisitFields(V& visit) {
        visit("MaxMotorTorque", MaxMotorTorque);
        visit("MaxSteeringAngle", MaxSteeringAngle);
        visit("MaxBackMotorTorque", MaxBackMotorTorque);
        visit("TireMass", TireMass);
        visit("TireStifness", TireStifness);
    }
};

}  // namespace MainProject

#pragma once

#include "citylife/ai/AiFakes.h"

namespace Testing {

/// A car whose input keeps what the AI writes into it.
class RecordingCar : public FakeCar {
public:
    float MotorValue() const override { return motor; }
    void SetMotorValue(float value) override { motor = value; }
    float SteerValue() const override { return steer; }
    void SetSteerValue(float value) override { steer = value; }

    float motor = 0.0f;
    float steer = 0.0f;
};

}  // namespace Testing

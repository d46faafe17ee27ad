/*
 * Turns keys, mouse, a set tilt or a hardware accelerometer into gravity events at a fixed 10 ms
 * pace. Key and mouse input only sets a target; each reading moves the tilt one step towards it,
 * unless the device delivers data, which then wins. Frame time is spent in whole readings and the
 * remainder carried over.
 */
#include "engine/sensors.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/log.h"

namespace eng {

namespace {

double approach(double from, double to, double step) {
  if (from < to) return std::min(to, from + step);
  return std::max(to, from - step);
}

// The third component of a 1 g pull, face up.
double flatZ(double x, double y) { return -std::sqrt(std::max(0.0, 1 - x * x - y * y)); }

}  // namespace

Sensors::Sensors(Input& input, bool useDevice) {
  keySub_ = input.onKey([this](const KeyEvent& e) {
    if (e.key == "left") keyLeft_ = e.down;
    else if (e.key == "right") keyRight_ = e.down;
    else if (e.key == "up") keyUp_ = e.down;
    else if (e.key == "down") keyDown_ = e.down;
    else return false;
    steered_ = true;
    // Screen right pulls towards -y, screen down towards -x (landscape).
    targetY_ = (keyLeft_ ? kKeyTilt : 0) - (keyRight_ ? kKeyTilt : 0);
    // Opposite keys held together cancel out: 0.5 - 0.5 leaves 0.
    targetX_ = (keyUp_ ? kKeyTilt : 0) - (keyDown_ ? kKeyTilt : 0);
    return false;  // the keys stay free for the scenes
  });
  if (!useDevice) return;
  if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return;
  for (int i = 0; i < SDL_NumSensors(); ++i) {
    SDL_SensorType t = SDL_SensorGetDeviceType(i);
    if (t == SDL_SENSOR_GYRO) gyroPresent_ = true;
    if (t == SDL_SENSOR_ACCEL && !device_) device_ = SDL_SensorOpen(i);
  }
  if (device_) logInfo("accelerometer: " + std::string(SDL_SensorGetName(device_) ? SDL_SensorGetName(device_) : "?"));
}

Sensors::~Sensors() {
  // The key handler writes to this object through its captured pointer, so it is detached first.
  keySub_.remove();
  if (device_) SDL_SensorClose(device_);
}

void Sensors::setPresent(bool accelerometer, bool gyroscope) {
  accelPresent_ = accelerometer;
  gyroPresent_ = gyroscope;
}

void Sensors::setTilt(double x, double y) {
  // Reading and target are set alike and steering ends, so without device data the tilt holds
  // until a key or the mouse steers again.
  x_ = targetX_ = std::clamp(x, -1.0, 1.0);
  y_ = targetY_ = std::clamp(y, -1.0, 1.0);
  z_ = flatZ(x_, y_);
  steered_ = false;
}

void Sensors::mouseTilt(double sx, double sy) {
  steered_ = true;
  targetY_ = -std::clamp(sx, -1.0, 1.0) * kMouseTilt;
  targetX_ = -std::clamp(sy, -1.0, 1.0) * kMouseTilt;
}

void Sensors::mouseRelease() {
  steered_ = true;
  targetX_ = targetY_ = 0;
}

bool Sensors::readDevice(double& x, double& y, double& z) {
  float d[3] = {0, 0, 0};
  if (!device_ || SDL_SensorGetData(device_, d, 3) != 0) return false;
  // SDL reports the acceleration that holds the device up; the pull of gravity is its opposite.
  x = -d[0] / SDL_STANDARD_GRAVITY;
  y = -d[1] / SDL_STANDARD_GRAVITY;
  z = -d[2] / SDL_STANDARD_GRAVITY;
  return true;
}

void Sensors::reading() {
  double dx, dy, dz;
  if (readDevice(dx, dy, dz)) {
    x_ = dx;
    y_ = dy;
    z_ = dz;
  } else if (steered_) {
    // 2.5 g per second over 10 ms is 0.025 g, so a key's 0.5 g from flat takes about 20 readings.
    double step = kKeyRate * kReadingMs / 1000;
    x_ = approach(x_, targetX_, step);
    y_ = approach(y_, targetY_, step);
    z_ = flatZ(x_, y_);
  }
  // Returning here leaves the last reported values alone, so the next event's instant change spans
  // everything since the last event sent.
  if (!accelPresent_ || listeners_.size() == 0) return;
  AccelEvent e;
  e.xGravity = x_;
  e.yGravity = y_;
  e.zGravity = z_;
  e.xInstant = x_ - lastX_;
  e.yInstant = y_ - lastY_;
  e.zInstant = z_ - lastZ_;
  e.deltaTime = kReadingMs / 1000;
  lastX_ = x_;
  lastY_ = y_;
  lastZ_ = z_;
  listeners_.dispatch(e);
}

void Sensors::update(double dtMs) {
  carryMs_ += std::max(0.0, dtMs);
  // A long stall is not made up for with a burst of stale readings.
  carryMs_ = std::min(carryMs_, 250.0);
  // The tolerance counts a sum that rounding left just under 10 as a full reading. A 16 ms frame
  // makes one and carries 6; the next has 22, makes two and carries 2.
  while (carryMs_ >= kReadingMs - 1e-9) {
    carryMs_ -= kReadingMs;
    reading();
  }
}

}  // namespace eng

// Motion sensors: accelerometer readings 100 times a second on the frame clock.
//
// A reading gives the pull of gravity along the device's own axes, in g: lying flat face up the
// device reads (0, 0, -1). The readings come from SDL's accelerometer where the device has one;
// on the desktop the arrow keys (held) or the mouse with the right button held tilt the device;
// tests and scripts set the tilt directly.
//
// Held in landscape, the device's axes run across the screen: a pull to the right of the screen
// reads as negative y, a pull to the bottom of the screen as negative x.
#pragma once
#include <functional>

#include "engine/events.h"
#include "engine/input.h"

struct _SDL_Sensor;

namespace eng {

struct AccelEvent {
  double xGravity = 0, yGravity = 0, zGravity = -1;  // g
  double xInstant = 0, yInstant = 0, zInstant = 0;   // change since the previous reading
  double deltaTime = 0.01;                           // seconds since the previous reading
};

class Sensors {
 public:
  static constexpr double kReadingMs = 10;
  // The tilt the arrow keys give, and how fast the reading follows them (g per second).
  static constexpr double kKeyTilt = 0.5;
  static constexpr double kKeyRate = 2.5;
  static constexpr double kMouseTilt = 0.8;

  // `useDevice`: look for SDL's accelerometer (the window build).
  Sensors(Input& input, bool useDevice);
  ~Sensors();
  Sensors(const Sensors&) = delete;
  Sensors& operator=(const Sensors&) = delete;

  // The desktop counts as having an accelerometer: the keys and the mouse stand in for it.
  bool hasAccelerometer() const { return accelPresent_; }
  bool hasGyroscope() const { return gyroPresent_; }
  // Headless runs and tests: the device's equipment.
  void setPresent(bool accelerometer, bool gyroscope);

  Subscription onAccelerometer(std::function<void(const AccelEvent&)> fn) { return listeners_.add(std::move(fn)); }

  // Sets the reading's x and y (in g) until changed; z follows so that the pull stays 1 g.
  void setTilt(double x, double y);
  // The mouse tilt, as the pointer's offset from the window's centre (-1..1 each way, screen
  // axes), while the right button is held; `release` puts the device flat again.
  void mouseTilt(double sx, double sy);
  void mouseRelease();
  double tiltX() const { return x_; }
  double tiltY() const { return y_; }

  // Runs the readings that fall in the frame.
  void update(double dtMs);

 private:
  void reading();
  bool readDevice(double& x, double& y, double& z);
  ListenerList<std::function<void(const AccelEvent&)>> listeners_;
  Subscription keySub_;
  bool keyLeft_ = false, keyRight_ = false, keyUp_ = false, keyDown_ = false;
  double x_ = 0, y_ = 0, z_ = -1;        // the current reading
  double lastX_ = 0, lastY_ = 0, lastZ_ = -1;  // the last one reported
  double targetX_ = 0, targetY_ = 0;     // where keys or mouse want it
  bool steered_ = false;                 // keys or mouse are steering towards the target
  double carryMs_ = 0;
  bool accelPresent_ = true, gyroPresent_ = false;
  _SDL_Sensor* device_ = nullptr;
};

}  // namespace eng

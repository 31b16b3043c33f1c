#pragma once

#include <chrono>

namespace lumora::search {

// Says when work on the window's thread should next do something costly
// (serve the event loop, show what it has): once per interval at most.
// The first ask after construction or reset() is due.
class Pacer {
  public:
    using Clock = std::chrono::steady_clock;
    explicit Pacer(std::chrono::milliseconds interval) : interval_(interval) {}

    // True when the interval has passed since the last true answer; that
    // answer starts the next interval.
    bool due(Clock::time_point now = Clock::now()) {
        if (started_ && now - last_ < interval_) return false;
        started_ = true;
        last_ = now;
        return true;
    }
    void reset() { started_ = false; }
    std::chrono::milliseconds interval() const { return interval_; }

  private:
    std::chrono::milliseconds interval_;
    Clock::time_point last_{};
    bool started_ = false;
};

}  // namespace lumora::search

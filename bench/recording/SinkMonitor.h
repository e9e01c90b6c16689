#pragma once
// What a sound server's sink plays, recorded from its monitor through libpulse (PulseAudio, or
// PipeWire's pulse server), with the moment each recorded frame was heard at the sink: the
// stream's own clock (pa_stream_get_time, which for a monitor takes the sink's buffer off) read
// beside SDL's performance counter every time data arrives.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SinkAnchor {
    double time;   // seconds on SDL's performance counter
    double frame;  // the recorded frame the sink was playing then
};

class SinkMonitor {
public:
    SinkMonitor();
    ~SinkMonitor();
    // Connects to the default server (PULSE_SERVER) and starts recording the default sink's
    // monitor as 16-bit at the sink's own rate and channels. False, with the reason, when it
    // cannot.
    bool Start(std::string* why);
    // Stops recording; what was recorded stays.
    void Stop();

    int Rate() const;
    int Channels() const;
    const std::vector<int16_t>& Samples() const;  // interleaved
    const std::vector<SinkAnchor>& Anchors() const;
    // Times the server dropped recorded data because it was not read in time.
    int Overflows() const;

private:
    struct State;
    std::unique_ptr<State> s_;
};

/*
 * Records the default sink's monitor through libpulse and pairs each arrival of data with a
 * reading of the stream's clock against SDL's performance counter. Start drives the main loop on
 * the caller's thread until the context and then the record stream are ready, and only then hands
 * the loop to a worker thread. On that thread, OnRead appends samples and an anchor, and the
 * overflow callback counts drops. Stop ends and joins the worker. The destructor stops it and then
 * frees the stream, context and loop.
 */
#include "SinkMonitor.h"

#include <SDL.h>
#include <pulse/pulseaudio.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <thread>

struct SinkMonitor::State {
    pa_mainloop* loop = nullptr;
    pa_context* context = nullptr;
    pa_stream* stream = nullptr;
    std::thread thread;
    std::atomic<bool> stop{false};
    int rate = 0, channels = 0;
    int overflows = 0;
    std::vector<int16_t> samples;
    std::vector<SinkAnchor> anchors;

    static double Now() { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }

    // Everything the server has for us, then where the sink is now in our recording.
    static void OnRead(pa_stream* st, size_t, void* userdata) {
        auto* self = static_cast<State*>(userdata);
        const void* data = nullptr;
        size_t bytes = 0;
        while (pa_stream_readable_size(st) > 0 && pa_stream_peek(st, &data, &bytes) == 0 && bytes > 0) {
            // For example, a 40 ms fragment at 48000 Hz stereo is 7680 bytes, so n is 3840 samples
            // (1920 frames).
            const size_t n = bytes / sizeof(int16_t);  // whole frames: the server never splits one
            if (data) {
                const auto* p = static_cast<const int16_t*>(data);
                self->samples.insert(self->samples.end(), p, p + n);
            } else {
                self->samples.insert(self->samples.end(), n, 0);  // a hole: silence of that length
            }
            pa_stream_drop(st);
        }
        pa_usec_t usec = 0;
        // Read after the drain, so the anchor comes after the data it places. The clock converts
        // to frames: 500000 µs at 48000 Hz gives frame 24000.
        if (pa_stream_get_time(st, &usec) == 0)
            self->anchors.push_back({Now(), double(usec) * self->rate / 1e6});
    }

    // Frees the stream, then the context, then the loop they hang on. Nulling each pointer makes a
    // second call do nothing.
    void Close() {
        if (stream) {
            pa_stream_disconnect(stream);
            pa_stream_unref(stream);
            stream = nullptr;
        }
        if (context) {
            pa_context_disconnect(context);
            pa_context_unref(context);
            context = nullptr;
        }
        if (loop) {
            pa_mainloop_free(loop);
            loop = nullptr;
        }
    }

    // Iterates the loop until the predicate holds; false if the connection fails first.
    template <class Ready>
    bool Wait(Ready ready) {
        while (!ready()) {
            // Blocks for one event rather than spinning. A context or stream gone bad returns
            // false instead of waiting forever.
            if (pa_mainloop_iterate(loop, 1, nullptr) < 0) return false;
            if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(context))) return false;
            if (stream && !PA_STREAM_IS_GOOD(pa_stream_get_state(stream))) return false;
        }
        return true;
    }
};

SinkMonitor::SinkMonitor() : s_(std::make_unique<State>()) {}
SinkMonitor::~SinkMonitor() {
    // Stop comes first, so the worker no longer iterates the loop that Close frees.
    Stop();
    s_->Close();
}

bool SinkMonitor::Start(std::string* why) {
    State& s = *s_;
    s.loop = pa_mainloop_new();
    s.context = pa_context_new(pa_mainloop_get_api(s.loop), "sink monitor");
    auto fail = [&](const char* what) {
        // The error is read before Close frees the context it comes from.
        if (why) *why = std::string(what) + ": " + pa_strerror(pa_context_errno(s.context));
        s.Close();
        return false;
    };
    if (pa_context_connect(s.context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        return fail("cannot reach the sound server");
    if (!s.Wait([&] { return pa_context_get_state(s.context) == PA_CONTEXT_READY; }))
        return fail("cannot reach the sound server");
    // The sink's own rate and channels (a server may sum channels into one rather than mix
    // them down), in fragments large enough that the recording never asks the server for a
    // shorter period than the stream being measured does.
    pa_sample_spec spec{PA_SAMPLE_S16LE, 48000, 2};
    s.stream = pa_stream_new(s.context, "sink monitor", &spec, nullptr);
    if (!s.stream) return fail("cannot make a record stream");
    pa_stream_set_read_callback(s.stream, State::OnRead, &s);
    pa_stream_set_overflow_callback(
        s.stream, [](pa_stream*, void* u) { ++static_cast<State*>(u)->overflows; }, &s);
    pa_buffer_attr attr{};
    attr.maxlength = uint32_t(-1);
    // 40 ms of the requested spec: 48000 × 0.04 frames × 4 bytes = 7680 bytes.
    attr.fragsize = uint32_t(pa_usec_to_bytes(40000, &spec));
    const auto flags = pa_stream_flags_t(PA_STREAM_FIX_RATE | PA_STREAM_FIX_CHANNELS | PA_STREAM_INTERPOLATE_TIMING |
                                         PA_STREAM_AUTO_TIMING_UPDATE);
    if (pa_stream_connect_record(s.stream, "@DEFAULT_MONITOR@", &attr, flags) < 0)
        return fail("cannot record the monitor");
    if (!s.Wait([&] { return pa_stream_get_state(s.stream) == PA_STREAM_READY; }))
        return fail("cannot record the monitor");
    s.rate = int(pa_stream_get_sample_spec(s.stream)->rate);
    s.channels = int(pa_stream_get_sample_spec(s.stream)->channels);
    // Room for 400 seconds up front, for example 48000 × 2 × 400 = 38.4 million samples at 48 kHz
    // stereo.
    s.samples.reserve(size_t(s.rate) * size_t(s.channels) * 400);
    s.anchors.reserve(200000);
    s.thread = std::thread([&s] {
        // Each iteration blocks until an event arrives. Stop's wakeup breaks that block so the
        // flag is seen.
        while (!s.stop && pa_mainloop_iterate(s.loop, 1, nullptr) >= 0) {
        }
    });
    return true;
}

void SinkMonitor::Stop() {
    // With no running thread (Start failed, was never called, or Stop already ran) there is
    // nothing to join, so repeated calls are harmless.
    if (!s_->thread.joinable()) return;
    s_->stop = true;
    pa_mainloop_wakeup(s_->loop);
    s_->thread.join();
}

int SinkMonitor::Rate() const { return s_->rate; }
int SinkMonitor::Channels() const { return s_->channels; }
const std::vector<int16_t>& SinkMonitor::Samples() const { return s_->samples; }
const std::vector<SinkAnchor>& SinkMonitor::Anchors() const { return s_->anchors; }
int SinkMonitor::Overflows() const { return s_->overflows; }

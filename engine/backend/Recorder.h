// The --record stream: one JSON object a line, each with the game time "t"
// and a "type": the sound requests, the stored values, and "event" lines,
// which the game writes through recordEvent and the engine writes when a
// new scene starts. docs/record-events.md lists the events.
#pragma once
#include <fstream>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace eng {

class Scene;
struct AudioRequest;

// Writes {"t": game time, "type": "event", "event": name, ...fields} to the
// open record stream; does nothing when no stream is open. `fields` is a
// JSON object (coin amounts as decimal strings); a field named "t", "type"
// or "event" is left out, and fields that are not an object are too, both
// logged.
void recordEvent(const std::string& name);
void recordEvent(const std::string& name, const nlohmann::json& fields);
// Whether a stream is open, for callers that would rather not build the
// fields for nothing.
bool isRecording();

// The name of the running scene in "scene" events: its class, or for a
// plain Scene the class of its first child (LoadingLayer, TransitionLayer);
// during a fade, that of the scene fading in. "" for none.
std::string recordedSceneName(const Scene* running);

class Recorder {
public:
    Recorder() = default;
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Opens (truncates) the file and starts recording; one stream at a time.
    bool open(const std::string& path);
    // Writes a "scene" event when another scene has started since the last
    // look. Every line does this first, so a scene's own sounds follow it.
    void noteScene();
    void event(const std::string& name, const nlohmann::json* fields);
    void sound(const AudioRequest& r);
    void store(const std::string& key, const std::string& value);

private:
    void writeLocked(const std::string& line);
    void noteSceneLocked();
    std::ofstream m_out;
    // Only compared, never followed: the next scene is made while this one
    // still runs, so it cannot take over its address.
    const void* m_scene = nullptr;
    std::string m_sceneName;
    std::mutex m_mutex;
};

}  // namespace eng

/*
 * Writes a running game's events, sounds and store writes to a file as one JSON object per line,
 * stamped with game time. A successful open registers the recorder in a global pointer and hooks
 * the audio and store observers; the free recordEvent functions reach it through that pointer and
 * do nothing while it is null. Each line goes out under one mutex, after a scene line if the shown
 * scene has changed, so a reader can tell which screen it belongs to.
 */
#include "backend/Recorder.h"

#include <atomic>
#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "platform/Audio.h"
#include "platform/KeyValueStore.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Transition.h"

namespace eng {
namespace {

std::atomic<Recorder*> g_recorder{nullptr};

const char* kindName(AudioRequest::Kind k) {
    switch (k) {
        case AudioRequest::Kind::Music: return "music";
        case AudioRequest::Kind::Effect: return "effect";
        case AudioRequest::Kind::StopMusic: return "stop_music";
        case AudioRequest::Kind::PauseMusic: return "pause_music";
        case AudioRequest::Kind::ResumeMusic: return "resume_music";
        case AudioRequest::Kind::StopEffect: return "stop_effect";
        case AudioRequest::Kind::StopAllEffects: return "stop_all_effects";
        case AudioRequest::Kind::PauseAllEffects: return "pause_all_effects";
        case AudioRequest::Kind::ResumeAllEffects: return "resume_all_effects";
    }
    return "?";
}

double gameTime() { return Director::getInstance()->getTotalTime(); }

// Text that is not UTF-8 (a file name, say) must not stop the line.
template <class Json>
std::string dumped(const Json& j) {
    // An indent of -1 keeps the object on one line; the default error handler would throw on bad
    // UTF-8.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

const Scene* shownScene(const Scene* running) {
    // During a fade the incoming scene counts as shown; the cast needs every transition to be a
    // TransitionFade.
    if (running && running->isTransition()) return static_cast<const TransitionFade*>(running)->getInScene();
    return running;
}

}  // namespace

std::string recordedSceneName(const Scene* running) {
    const Scene* s = shownScene(running);
    if (!s) return {};
    const std::string cls = s->getClassName();
    // A plain scene is a holder for the layer that makes the screen.
    if (cls == "Scene" && !s->getChildren().empty()) return s->getChildren().front()->getClassName();
    return cls;
}

void recordEvent(const std::string& name) {
    if (Recorder* r = g_recorder.load()) r->event(name, nullptr);
}

void recordEvent(const std::string& name, const nlohmann::json& fields) {
    if (Recorder* r = g_recorder.load()) r->event(name, &fields);
}

bool isRecording() { return g_recorder.load() != nullptr; }

Recorder::~Recorder() {
    // A recorder whose open failed has registered nothing, so there is nothing to undo.
    if (!m_out.is_open()) return;
    Recorder* self = this;
    // Clears the pointer only if it still names this recorder. A failed exchange overwrites its
    // expected value, hence the local copy of this.
    g_recorder.compare_exchange_strong(self, nullptr);
    Audio::getInstance().setObserver(nullptr);
    KeyValueStore::setWriteObserver(nullptr);
}

bool Recorder::open(const std::string& path) {
    m_out.open(path, std::ios::binary | std::ios::trunc);
    if (!m_out) {
        log::error("--record: cannot write %s", path.c_str());
        return false;
    }
    Audio::getInstance().setObserver([this](const AudioRequest& r) { sound(r); });
    KeyValueStore::setWriteObserver([this](const std::string& k, const std::string& v) { store(k, v); });
    // Published last, so recordEvent cannot reach a recorder whose file is not open.
    g_recorder.store(this);
    return true;
}

void Recorder::writeLocked(const std::string& line) {
    m_out << line << "\n";
    // Flushed per line so that lines already written survive if the game crashes.
    m_out.flush();
}

// The caller must hold m_mutex, which is not recursive. With no scene to show, nothing is written
// and the last one stays remembered.
void Recorder::noteSceneLocked() {
    const Scene* running = Director::getInstance()->getRunningScene();
    const Scene* shown = shownScene(running);
    if (!shown) return;
    std::string name = recordedSceneName(running);
    // The name is compared too: a new scene can reuse a freed one's address, and a plain scene's
    // name follows its first child.
    if (shown == m_scene && name == m_sceneName) return;
    m_scene = shown;
    m_sceneName = name;
    nlohmann::ordered_json j{{"t", gameTime()}, {"type", "event"}, {"event", "scene"}, {"name", name}};
    writeLocked(dumped(j));
}

void Recorder::noteScene() {
    std::lock_guard<std::mutex> lock(m_mutex);
    noteSceneLocked();
}

void Recorder::event(const std::string& name, const nlohmann::json* fields) {
    if (name.empty()) {
        log::error("recordEvent: an event without a name is not recorded");
        return;
    }
    // The line's own keys first, then the fields in their order.
    std::string line = dumped(nlohmann::ordered_json{{"t", gameTime()}, {"type", "event"}, {"event", name}});
    // Cut open so that fields can be spliced in: a line ending "event":"spin"} with a field bet of
    // 10 ends "event":"spin","bet":10} instead.
    line.pop_back();  // the closing brace
    if (fields && !fields->is_null()) {
        if (!fields->is_object()) {
            log::error("recordEvent(%s): the fields are a %s, not an object; recorded without them", name.c_str(),
                       fields->type_name());
        } else {
            for (auto it = fields->begin(); it != fields->end(); ++it) {
                if (it.key() == "t" || it.key() == "type" || it.key() == "event") {
                    log::error("recordEvent(%s): field \"%s\" is taken by the line itself; left out", name.c_str(),
                               it.key().c_str());
                    continue;
                }
                line += ',' + dumped(nlohmann::json(it.key())) + ':' + dumped(*it);
            }
        }
    }
    line += '}';
    std::lock_guard<std::mutex> lock(m_mutex);
    noteSceneLocked();
    writeLocked(line);
}

void Recorder::sound(const AudioRequest& r) {
    // Unlike the ordered event lines, plain json sorts its keys, so a named effect reads loop,
    // name, t, type.
    nlohmann::json j{{"t", gameTime()}, {"type", kindName(r.kind)}};
    if (!r.name.empty()) j["name"] = r.name;
    if (r.kind == AudioRequest::Kind::Music || r.kind == AudioRequest::Kind::Effect) j["loop"] = r.loop;
    std::lock_guard<std::mutex> lock(m_mutex);
    noteSceneLocked();
    writeLocked(dumped(j));
}

void Recorder::store(const std::string& k, const std::string& v) {
    nlohmann::json j{{"t", gameTime()}, {"type", "store"}, {"key", k}, {"value", v}};
    std::lock_guard<std::mutex> lock(m_mutex);
    noteSceneLocked();
    writeLocked(dumped(j));
}

}  // namespace eng

// Frame cost of the play screen while a mega win shows (Tamboro paying 13
// total bets on every spin), its coin particles at their peak: the frames
// measured are those 2.2 to 2.7 s into the coins' bursts, replayed from
// their restart whenever the window has passed. (a) update + scene visit
// with the renderer only counting draws (target < 1 ms); (b) the frame drawn
// as the headless backend draws it, software renderer at 1370x768 (target
// < 10 ms). "particles" is the live particle count of the last frame.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "backend/SearchTree.h"
#include "base/Log.h"
#include "data/DataCenter.h"
#include "frame/GameScene.h"
#include "nodes/ParticleSystem.h"
#include "outcome/MachineOpener.h"
#include "outcome/RandomSource.h"
#include "outcome/SlotServices.h"
#include "platform/FileUtils.h"
#include "platform/KeyValueStore.h"
#include "play/BigAndMegaLayer.h"
#include "play/GameMainLayer.h"
#include "render/Renderer.h"
#include "scene/Director.h"

using namespace eng;

namespace {

constexpr int kWidth = 1370, kHeight = 768;
constexpr float kStep = 1.f / 60;
constexpr float kPeakFrom = 2.2f, kPeakTo = 2.7f;

std::filesystem::path benchDir() {
    return std::filesystem::temp_directory_path() / ("tamboro_win_bench_" + std::to_string(::getpid()));
}

void forEach(Node* n, const std::function<void(Node*)>& fn) {
    if (!n) return;
    fn(n);
    for (Node* c : n->getChildren()) forEach(c, fn);
}

class MegaWinScreen {
public:
    MegaWinScreen() {
        setUpOnce();
        RandomSource::useSeed(7);
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = SDL_CreateSoftwareRenderer(surface);
        renderer = std::make_unique<Renderer>(sdl, kWidth, kHeight);
        renderer->setSoftwareTarget(surface);
        Director::reset();
        Director* d = Director::getInstance();
        d->setFrameSize(Size(kWidth, kHeight));
        d->setDesignResolutionSize(kWidth, kHeight, ResolutionPolicy::FixedHeight);
        d->setRenderer(renderer.get());

        SlotServices& services = SlotServices::shared();
        services.data().addTotalCoinNum("1000000000000000");
        services.data().setCurrLevelExper(0);
        if (!MachineOpener::open(services, "Tamboro").opened()) log::error("win_overlay_bench: Tamboro did not open");
        GameScene* scene = GameScene::create();
        if (scene) {
            d->runWithScene(scene);
            screen = dynamic_cast<GameMainLayer*>(scene->getGameLayer());
        }
        if (!screen) {
            log::error("win_overlay_bench: no play screen");
            return;
        }
        for (int i = 0; i < 60; ++i) d->mainLoop(kStep);
        services.data().setLastBetValueIdx(0);
        screen->normalSpinBtnCall();
        // Until the overlay is up and its coins have started.
        for (int i = 0; i < 60 * 30 && !overlay(); ++i) d->mainLoop(kStep);
        for (int i = 0; i < 60 * 3; ++i) d->mainLoop(kStep);
        if (!overlay()) log::error("win_overlay_bench: no mega win overlay");
        toPeak();
    }
    ~MegaWinScreen() {
        Director::reset();
        Director::getInstance()->setRenderer(nullptr);
        AutoreleasePool::instance().drain();
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    static void setUpOnce() {
        static const bool done = [] {
            log::setMinLevel(LogLevel::Warning);
            const std::filesystem::path dir = benchDir();
            std::filesystem::remove_all(dir);
            std::filesystem::create_directories(dir / "pack");
            FileUtils::getInstance().setWritablePath((dir / "data").string());
            // Every line pays 13 x its bet: a mega win on every spin.
            std::ifstream in(std::string(TAMBORO_ASSET_DIR) + "/../tests/data/packs/mono-rate5/Cvs_Config_Tamboro.csv");
            std::stringstream text;
            text << in.rdbuf();
            std::ofstream(dir / "pack" / "Cvs_Config_Tamboro.csv")
                << std::regex_replace(text.str(), std::regex("comm_symbol_score,5-5-5"), "comm_symbol_score,13-13-13");
            addSearchTree((dir / "pack").string(), SearchTier::Override);
            addSearchTree(TAMBORO_ASSET_DIR);
            addSearchTree(TAMBORO_GENERATED_ASSET_DIR);
            KeyValueStore::resetInstance();
            std::atexit([] {
                KeyValueStore::resetInstance();
                std::filesystem::remove_all(benchDir());
            });
            return true;
        }();
        (void)done;
    }
    BigAndMegaLayer* overlay() const {
        BigAndMegaLayer* found = nullptr;
        forEach(screen, [&](Node* n) {
            if (!found) found = dynamic_cast<BigAndMegaLayer*>(n);
        });
        return found;
    }
    std::vector<ParticleSystem*> particles() const {
        std::vector<ParticleSystem*> out;
        forEach(overlay(), [&](Node* n) {
            if (auto* p = dynamic_cast<ParticleSystem*>(n)) out.push_back(p);
        });
        return out;
    }
    // The overlay's particle systems restarted and run to the start of the peak window.
    void toPeak() {
        for (ParticleSystem* p : particles()) {
            p->setAutoRemoveOnFinish(false);
            p->resetSystem();
            for (float t = 0; t < kPeakFrom; t += kStep) p->update(kStep);
        }
        age = kPeakFrom;
    }
    void frame(benchmark::State& state) {
        if (age >= kPeakTo) {
            state.PauseTiming();
            toPeak();
            state.ResumeTiming();
        }
        Director::getInstance()->mainLoop(kStep);
        age += kStep;
    }
    unsigned liveParticles() const {
        unsigned n = 0;
        for (ParticleSystem* p : particles()) n += p->getParticleCount();
        return n;
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<Renderer> renderer;
    GameMainLayer* screen = nullptr;  // owned by the scene
    float age = 0;
};

void BM_MegaWinUpdateAndVisit(benchmark::State& state) {
    MegaWinScreen s;
    s.renderer->setCountOnly(true);
    for (auto _ : state) s.frame(state);
    state.counters["particles"] = s.liveParticles();
    state.counters["draws"] = s.renderer->drawCallsThisFrame();
}
BENCHMARK(BM_MegaWinUpdateAndVisit)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_MegaWinSoftwareRender(benchmark::State& state) {
    MegaWinScreen s;
    for (auto _ : state) s.frame(state);
    state.counters["particles"] = s.liveParticles();
    state.counters["draws"] = s.renderer->drawCallsThisFrame();
}
BENCHMARK(BM_MegaWinSoftwareRender)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();

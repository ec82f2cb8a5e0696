// The build-time sound generator: a mistake in the description stops the
// build with its line, instead of shipping a silent or missing sound.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "SoundTestSupport.h"

namespace fs = std::filesystem;

namespace {

// The exit code of the generator, or -1 if the pipe could not be opened or the command did not
// exit normally.
struct Outcome {
    int status = -1;
    std::string output;  // stdout and stderr
};

// Runs the real sfx-synth program as a child process, with its input and output in a temporary
// folder that belongs to one test.
class SoundGeneratorTest : public ::testing::Test {
protected:
    std::string file(const std::string& name, const std::string& text) {
        std::string path = dir.path() + name;
        // The temporary stream closes at the end of this statement, so the text is written out
        // before the command starts. A second call with the same name replaces the earlier text.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    Outcome generate(const std::string& desc, const std::string& names = "") {
        std::string cmd = std::string(TAMBORO_BIN_DIR) + "/sfx-synth --desc " + file("sounds.txt", desc) + " --out " +
                          out + " --jobs 2";
        // Without names the option is left out, and the descriptions are not held against a list.
        if (!names.empty()) cmd += " --names " + file("names.txt", names);
        // popen reads only standard output, so error messages must be merged into it to be
        // checked.
        cmd += " 2>&1";
        Outcome r;
        FILE* p = ::popen(cmd.c_str(), "r");
        if (!p) return r;
        std::array<char, 512> buf;
        while (std::fgets(buf.data(), buf.size(), p)) r.output += buf.data();
        int st = ::pclose(p);
        // pclose returns a wait status, not the exit code, which has to be unpacked from it.
        r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
        return r;
    }
    // A file that cannot be opened reads as an empty string, so the header checks below also catch
    // a missing file.
    std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    sound_test::TempDir dir;
    // Declared after dir because it is initialised from it.
    std::string out = dir.path() + "out";
};

TEST_F(SoundGeneratorTest, MistakesFailWithTheirLine) {
    struct Case {
        const char* what;
        const char* desc;
        const char* names;
        const char* message;
    };
    const Case cases[] = {
        {"misspelt key", "a.mp3 : tone f0=440 duration=0.2\n", "", "sounds.txt:1: a.mp3 layer 1 (tone): unknown parameter 'duration'"},
        {"unknown recipe", "# header\n\nb.mp3 : whistle f0=440\n", "", "sounds.txt:3: b.mp3 layer 1 (whistle): unknown recipe"},
        {"bad note", "c.mp3 : note inst=bell pitch=H4\n", "", "is neither Hz nor a note"},
        {"unknown instrument in music", "d.mp3 : music lead=kazoo bars=2\n", "", "unknown instrument 'kazoo'"},
        {"described twice", "e.mp3 : tone\ne.mp3 : tone\n", "", "sounds.txt:2: 'e.mp3' is described twice"},
        {"listed, not described", "f.mp3 : tone\n", "f.mp3\ng.mp3 loop\n", "'g.mp3' has no description"},
        {"continued line keeps its first line number", "h.mp3 : \\\n  tone f0=440 | \\\n  noise colour=pink\n", "",
         "sounds.txt:1: h.mp3 layer 2 (noise): unknown parameter 'colour'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Outcome r = generate(c.desc, c.names);
        // Exactly 1 is a reported mistake; any other code would mean success or a different kind
        // of failure.
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    }
}

TEST_F(SoundGeneratorTest, SameDescriptionSameFilesAndOldFilesGoAway) {
    const std::string desc =
        "click.mp3 : tone f0=2000 f1=1000 dur=0.03 decay=0.01\n"
        "tune.mp3 : seq inst=marimba tempo=240 notes=\"C5:2 E5:2 G5:4\" | coins count=3 spread=0.2\n"
        "loop.mp3 : music tempo=120 bars=2 prog=\"C G\" lead=vibes bass=softbass drums=\"kick:x...x...x...x...\"\n";
    Outcome first = generate(desc, "click.mp3\ntune.mp3\nloop.mp3 loop\n");
    ASSERT_EQ(first.status, 0) << first.output;
    std::string click = read(out + "/click.wav"), tune = read(out + "/tune.ogg"), loop = read(out + "/loop.ogg");
    EXPECT_EQ(click.compare(0, 4, "RIFF"), 0);
    EXPECT_EQ(tune.compare(0, 4, "OggS"), 0) << "sounds over a second are Vorbis";
    EXPECT_EQ(loop.compare(0, 4, "OggS"), 0);

    Outcome again = generate(desc);
    ASSERT_EQ(again.status, 0) << again.output;
    // Whole files are compared, headers included, so nothing random or dependent on the time may
    // enter them.
    EXPECT_EQ(read(out + "/click.wav"), click);
    EXPECT_EQ(read(out + "/tune.ogg"), tune);
    EXPECT_EQ(read(out + "/loop.ogg"), loop);

    // A sound that changes format leaves no file of the old one to shadow it,
    // and a sound no longer described is removed.
    Outcome changed = generate("click.mp3 format=ogg : tone f0=2000 dur=0.03\n");
    ASSERT_EQ(changed.status, 0) << changed.output;
    // The same folder is used for all three runs, so the WAV from the earlier ones was there to be
    // removed.
    EXPECT_TRUE(fs::exists(out + "/click.ogg"));
    EXPECT_FALSE(fs::exists(out + "/click.wav"));
    EXPECT_FALSE(fs::exists(out + "/tune.ogg"));
}

}  // namespace

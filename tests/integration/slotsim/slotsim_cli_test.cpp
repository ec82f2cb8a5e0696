// The simulator's command line: errors exit with status 2 and a message,
// --json prints exactly the documented keys, seeded runs repeat.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace {

// Each test runs the slotsim binary as a child process through the shell and judges it from
// outside, by exit status, standard output and standard error. slotsim() collects these three in a
// SimRun, and most JSON checks compare the reported figures with one another or with limits, not
// with stored results. Tests that need their own machine files write them to a scratch directory
// named by process id and pass it as dataDir, which reaches the child as an environment variable.
// Runs that are compared with each other fix both seed and thread count.
struct SimRun {
    // -1 means there is no exit code: popen failed or the child did not exit normally. Real exit
    // codes are 0 to 255, so a check for 0 or 2 fails in both cases.
    int status = -1;
    std::string out;
    std::string err;
};

// dataDir: where the machine files come from ("" for the packaged ones).
SimRun slotsim(const std::string& args, const std::string& dataDir = "") {
    // One file per test process: ctest runs these cases side by side.
    const std::string errFile = testing::TempDir() + "slotsim_err_" + std::to_string(::getpid()) + ".txt";
    // The assignment stands before the command, so it applies to this child alone and the test
    // process keeps its own environment. With an empty dataDir the child inherits whatever is
    // already set.
    const std::string env = dataDir.empty() ? "" : "TAMBORO_DATA_DIR='" + dataDir + "' ";
    // popen reads one stream only, so standard error goes to a file; that keeps the two apart, and
    // tests can require that one is empty. args is pasted in unquoted, so the shell splits it into
    // words.
    const std::string cmd = env + std::string(TAMBORO_BIN_DIR) + "/slotsim " + args + " 2>" + errFile;
    SimRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    // pclose waits for the child to end, so errFile is complete before it is read below. It
    // returns a wait status, not the exit code, hence the macros; its own failure value of -1 also
    // ends up as -1.
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    if (FILE* e = std::fopen(errFile.c_str(), "r")) {
        while ((n = fread(buf, 1, sizeof buf, e)) > 0) r.err.append(buf, n);
        std::fclose(e);
    }
    std::remove(errFile.c_str());
    return r;
}

// message is a fragment looked for anywhere in standard error, so the wording around it may change
// without breaking the case.
struct BadCase {
    const char* args;
    const char* message;
};

class BadArguments : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadArguments, ExitTwoWithAMessage) {
    const SimRun r = slotsim(GetParam().args);
    EXPECT_EQ(r.status, 2) << GetParam().args;
    EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
    // An error must leave standard output empty, so a caller that reads results there gets nothing
    // instead of part of a report.
    EXPECT_TRUE(r.out.empty());
}

// The values cover a missing one, zero, a negative one and text. "12x" must be refused as a whole,
// not read as 12, and an option at the end of the line must report its missing value.
INSTANTIATE_TEST_SUITE_P(
    Cli, BadArguments,
    ::testing::Values(BadCase{"--machine Atlantis", "unknown machine \"Atlantis\""},
                      BadCase{"--machine Tamboro --frobnicate", "unknown argument \"--frobnicate\""},
                      BadCase{"--machine Tamboro --spins", "--spins needs"},
                      BadCase{"--machine Tamboro --spins 0", "--spins needs"},
                      BadCase{"--machine Tamboro --spins 12x", "--spins needs"},
                      BadCase{"--machine Tamboro --threads -3", "--threads needs"},
                      BadCase{"--machine Tamboro --seed abc", "--seed needs"},
                      BadCase{"--machine Tamboro --bet-index 99", "bet index 99 outside"},
                      BadCase{"--all --machine Tamboro", "not both"}, BadCase{"", "give --machine NAME or --all"},
                      BadCase{"--machine", "--machine needs"}));

TEST(SlotsimCli, JsonHasExactlyTheDocumentedKeysAndRepeats) {
    const std::string args = "--machine Tamboro --spins 20000 --threads 2 --seed 3 --json";
    const SimRun a = slotsim(args);
    // parse throws on text that is not JSON. Asserting the status first ends the test with the
    // program's own message instead.
    ASSERT_EQ(a.status, 0) << a.err;
    const auto j = nlohmann::json::parse(a.out);
    std::set<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.insert(it.key());
    // Comparing whole sets catches a key too many as well as one missing, so a new output key has
    // to be added here too.
    const std::set<std::string> expected = {"machine",
                                            "paid_spins",
                                            "total_bet",
                                            "total_win",
                                            "rtp",
                                            "rtp_ci95",
                                            "rtp_ci95_method",
                                            "rtp_ci95_batches",
                                            "rtp_base",
                                            "rtp_free",
                                            "bonus_simulated",
                                            "rtp_bonus",
                                            "bonus_games",
                                            "bonus_mean_prize",
                                            "bonus_max_prize",
                                            "hit_frequency",
                                            "free_spin_trigger_rate",
                                            "bonus_trigger_rate",
                                            "big_win_rate",
                                            "mega_win_rate",
                                            "five_of_kind_rate",
                                            "max_win",
                                            "volatility",
                                            "workers",
                                            "spins_per_second"};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(j["machine"], "Tamboro");
    EXPECT_EQ(j["paid_spins"], 20000);
    EXPECT_EQ(j["workers"], 2);
    // This has to be an ASSERT: j is const, and indexing a const array past its end is undefined.
    ASSERT_EQ(j["rtp_ci95"].size(), 2u);
    EXPECT_LE(j["rtp_ci95"][0].get<double>(), j["rtp"].get<double>());
    EXPECT_GE(j["rtp_ci95"][1].get<double>(), j["rtp"].get<double>());
    // Tamboro's bonus game is played: its prizes are part of the return.
    EXPECT_EQ(j["bonus_simulated"], true);
    EXPECT_GT(j["rtp_bonus"].get<double>(), 0);
    EXPECT_GT(j["bonus_games"].get<int>(), 0);
    // The return is checked in two ways: as the sum of its base, free and bonus parts, and below
    // as winnings over bets. The tolerance only absorbs floating-point rounding.
    EXPECT_NEAR(j["rtp"].get<double>(),
                j["rtp_base"].get<double>() + j["rtp_free"].get<double>() + j["rtp_bonus"].get<double>(), 1e-9);
    EXPECT_NEAR(j["rtp"].get<double>(), j["total_win"].get<double>() / j["total_bet"].get<double>(), 1e-9);
    // A climb pays 1 to 29 total bets; the mean is near 5.77.
    EXPECT_GE(j["bonus_mean_prize"].get<double>(), 1.0);
    EXPECT_LE(j["bonus_max_prize"].get<double>(), 29.0);
    // Prizes are measured in total bets, so mean times games is all bonus winnings in that unit,
    // and paid spins is the stake in the same unit. For example, a mean of 5.77 over 100 games in
    // 20000 spins gives 577 / 20000 = 0.02885.
    EXPECT_NEAR(j["rtp_bonus"].get<double>(),
                j["bonus_mean_prize"].get<double>() * j["bonus_games"].get<double>() / j["paid_spins"].get<double>(),
                1e-9);

    // Same seed and workers: the same figures (the speed aside).
    auto b = nlohmann::json::parse(slotsim(args).out);
    // j is const, so the speed, which depends on elapsed time, is erased from a copy. The rest
    // must match exactly, without tolerance, even though two workers share the spins.
    auto ja = j;
    ja.erase("spins_per_second");
    b.erase("spins_per_second");
    EXPECT_EQ(ja, b);
}

TEST(SlotsimCli, EveryFamilyOfBonusGameIsPlayedAndPartOfTheReturn) {
    // An escape game, a bomb pick, a collection, a card deal and a race.
    for (const char* machine : {"Vampire", "Cat", "Wolf", "Jungle", "Australia"}) {
        // Adds the machine's name to any failure in this pass. A failed ASSERT leaves the whole
        // test, so the machines after it are then not run.
        SCOPED_TRACE(machine);
        const SimRun r = slotsim(std::string("--machine ") + machine + " --spins 20000 --threads 1 --seed 3 --json");
        ASSERT_EQ(r.status, 0) << r.err;
        const auto j = nlohmann::json::parse(r.out);
        EXPECT_EQ(j["bonus_simulated"], true);
        EXPECT_GT(j["bonus_games"].get<double>(), 0);
        EXPECT_GT(j["rtp_bonus"].get<double>(), 0);
        EXPECT_NEAR(j["rtp"].get<double>(),
                    j["rtp_base"].get<double>() + j["rtp_free"].get<double>() + j["rtp_bonus"].get<double>(), 1e-9);
    }
}

TEST(SlotsimCli, TheIntervalComesFromBatchesAndIsNoNarrowerThanForIndependentSpins) {
    const SimRun r = slotsim("--machine Pirates --spins 64000 --threads 2 --seed 9 --json");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["rtp_ci95_method"], "batch means");
    // 32 batches of 2,000 spins, 16 in each worker's share.
    EXPECT_EQ(j["rtp_ci95_batches"], 32);
    // The interval's half width, to compare with the one that independent spins would give.
    const double half = (j["rtp_ci95"][1].get<double>() - j["rtp_ci95"][0].get<double>()) / 2;
    // 1.96 standard errors make a 95% interval under the normal distribution, and the standard
    // error is the deviation of one spin over the square root of the count. A volatility of 10
    // would give 19.6 / 252.98, about 0.0775.
    const double iid = 1.96 * j["volatility"].get<double>() / std::sqrt(64000.0);
    // The factor leaves room for rounding when both widths are equal.
    EXPECT_GE(half, iid * (1 - 1e-9));
}

TEST(SlotsimCli, MachinesOpenAsTheGameOpensThem) {
    // Names in any letter case, as --machine takes them.
    const SimRun lower = slotsim("--machine wOLF --spins 3000 --threads 1 --seed 4 --json");
    const SimRun exact = slotsim("--machine Wolf --spins 3000 --threads 1 --seed 4 --json");
    ASSERT_EQ(lower.status, 0) << lower.err;
    auto a = nlohmann::json::parse(lower.out);
    auto b = nlohmann::json::parse(exact.out);
    // The report carries the machine's own spelling, not the one typed, so both reports can be
    // compared in full once the speed is removed.
    EXPECT_EQ(a["machine"], "Wolf");
    a.erase("spins_per_second");
    b.erase("spins_per_second");
    EXPECT_EQ(a, b);

    // A machine file the game could not play is not simulated either.
    const std::filesystem::path dir =
        std::filesystem::path(testing::TempDir()) / ("slotsim_broken_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // the child starts.
    std::ofstream(dir / "Cvs_Config_Wolf.csv") << "level_idx,Wolf\nline_num,25\n";
    std::ofstream(dir / "each_level_experience.csv") << "1,100,1000,7;20\n";
    const SimRun broken = slotsim("--machine Wolf --spins 300 --threads 1", dir.string());
    // Removed before the checks, since the child has ended and its output is in memory; a failing
    // check then leaves nothing behind.
    std::filesystem::remove_all(dir);
    EXPECT_EQ(broken.status, 2);
    // Status 2 is also what bad arguments give, so the file's name in the message shows that the
    // file was the cause.
    EXPECT_NE(broken.err.find("Cvs_Config_Wolf.csv"), std::string::npos) << broken.err;
    EXPECT_TRUE(broken.out.empty());
}

TEST(SlotsimCli, DropModeCascadesAreSimulated) {
    const SimRun r = slotsim("--machine Europe --spins 1000 --seed 3 --json");
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["machine"], "Europe");
    EXPECT_EQ(j["paid_spins"], 1000);
    EXPECT_GT(j["rtp"].get<double>(), 0.0);
    // This run gives no seed, so only its status and text are checked, not its figures.
    const SimRun all = slotsim("--all --spins 2000 --threads 1");
    EXPECT_EQ(all.status, 0) << all.err;
    EXPECT_NE(all.out.find("Europe"), std::string::npos);
    EXPECT_EQ(all.err.find("drop mode"), std::string::npos) << all.err;
    EXPECT_NE(all.out.find("Zeus"), std::string::npos);
}

// A machine file that asks for more lines than its 3-row map has.
TEST(SlotsimCli, ALineCountAboveTheMapIsChargedForTheThirtyLinesPlayed) {
    const std::filesystem::path dir =
        std::filesystem::path(testing::TempDir()) / ("slotsim_lines_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The map is 3x5 while line_num asks for 100 lines; this mismatch is what the test is about.
    std::ofstream(dir / "Cvs_Config_Tamboro.csv")
        << "level_idx,Tamboro\nmatarix_mode,3x5\nslot_mode,small_wild\nline_num,100\n"
           "game_ui_name,GameScreenTamboro.ccbi\n"
           "comm_symbol_score,30-120-610;25-90-370;18-60-240;15-50-185;12-35-120;10-25-90;6-18-75;6-15-60;5-12-50\n"
           "spec_symbol_score,2-5-20;2-5-20;20-100-1000\n"
           "comm_small_wild_prob,0;0;0;0;0\ncomm_bonus_prob,0;0;0;0;0\ncomm_scatter_prob,0;0;0;0;0\n"
           "bonus_prob,0;0;0;0;0;0\nscatter_prob,0;0;0;0;0;0\nbig_symbol_prob,0-0-0;0-0-0;0-0-0;0-0-0;0-0-0\n"
           "five_kind_prob,0;0\ninvalid_bonus_prob,0;0;0;0;0\ninvalid_scatter_prob,0;0;0;0;0\n"
           "rand_wild_multi_prob,100;100;0;0;0;0\n"
           "comm_symbol_prob_1,10\ncomm_symbol_prob_2,10\ncomm_symbol_prob_3,10\ncomm_symbol_prob_4,10\n"
           "comm_symbol_prob_5,10\ncomm_symbol_prob_6,10\ncomm_symbol_prob_7,10\ncomm_symbol_prob_8,10\n"
           "comm_symbol_prob_9,10\n";
    // The 7 in this row comes back in the expected total bet below.
    std::ofstream(dir / "each_level_experience.csv") << "1,100,1000,7;20\n";

    const SimRun r = slotsim("--machine Tamboro --spins 300 --threads 1 --seed 5 --json", dir.string());
    std::filesystem::remove_all(dir);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["paid_spins"], 300);
    // 300 spins at 7 coins on 30 lines make 63000; charging for the 100 lines asked for would make
    // 210000.
    EXPECT_EQ(j["total_bet"].get<long long>(), 300LL * 7 * 30) << "7 coins a line on the 30 lines of the map";
    EXPECT_NE(r.err.find("Cvs_Config_Tamboro.csv, key line_num: 100 lines, the line map has 30"), std::string::npos)
        << r.err;
}

}  // namespace

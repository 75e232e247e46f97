// `--script -` plays through a pipe: each line runs as it arrives and each dump comes back at
// once, so a program can read the state before it writes its next line; a screenshot works there
// too, though nothing said up front that pixels would be wanted.
#include "e2e_script/GameProgram.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The game program with a pipe to its standard input and one from its standard output.
class PipedGame {
public:
    explicit PipedGame(const std::vector<std::string>& arguments) {
        int toChild[2], fromChild[2];
        if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(toChild[0], 0);
            ::dup2(fromChild[1], 1);
            ::close(toChild[1]);
            ::close(fromChild[0]);
            std::vector<char*> argv;
            for (const std::string& a : arguments)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        in_ = toChild[1];
        out_ = fromChild[0];
    }
    ~PipedGame() {
        closeInput();
        if (out_ >= 0) ::close(out_);
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    void write(const std::string& text) { (void)!::write(in_, text.data(), text.size()); }
    void closeInput() {
        if (in_ >= 0) ::close(in_);
        in_ = -1;
    }
    // One line of output, or "" when none comes within the time.
    std::string readLine(int timeoutMs = 20000) {
        for (;;) {
            if (size_t end = buffer_.find('\n'); end != std::string::npos) {
                std::string line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return line;
            }
            pollfd ready{out_, POLLIN, 0};
            if (::poll(&ready, 1, timeoutMs) <= 0) return "";
            char chunk[65536];
            ssize_t n = ::read(out_, chunk, sizeof chunk);
            if (n <= 0) return "";
            buffer_.append(chunk, size_t(n));
        }
    }
    int wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    int in_ = -1, out_ = -1;
    std::string buffer_;
};

} // namespace

TEST(PipedScript, EachDumpComesBackBeforeTheNextLineIsWritten) {
    if (!game_program::binary()) GTEST_SKIP() << "KORVELLA_BINARY is not set";
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("korvella-pipe-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    PipedGame game({game_program::binary(), "--headless", "--script", "-", "--seed", "3",
                    "--assets", KORVELLA_TEST_ASSET_DIR, "--data-dir", (dir / "data").string()});
    game.write("wait 1\ndump\n");
    nlohmann::json first = nlohmann::json::parse(game.readLine(), nullptr, false);
    ASSERT_TRUE(first.is_object()) << "no dump while the pipe is still open";
    EXPECT_EQ(first["stock"].size(), 24u);

    // The next line is made from what the dump said, as a program playing the game would.
    const auto& stock = first["slots"]["stock"];
    game.write("tap " + std::to_string(stock[0].get<float>()) + " " +
               std::to_string(stock[1].get<float>()) + "\nwait 1\ndump\n");
    nlohmann::json second = nlohmann::json::parse(game.readLine(), nullptr, false);
    ASSERT_TRUE(second.is_object());
    EXPECT_EQ(second["stock"].size(), 23u);
    EXPECT_EQ(second["waste"].size(), 1u);

    game.write("screenshot " + (dir / "shot.png").string() + "\ndump\n");
    EXPECT_TRUE(nlohmann::json::parse(game.readLine(), nullptr, false).is_object());
    game.closeInput();
    EXPECT_EQ(game.wait(), 0);
    EXPECT_GT(std::filesystem::file_size(dir / "shot.png"), 1000u);
    std::filesystem::remove_all(dir);
}

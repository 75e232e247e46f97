// A temporary directory made the engine's writable directory and asset root for one test, and
// small file helpers.
#pragma once

#include "platform/engine/FileUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace daily_test {

// Gives each test its own empty directory and points the shared FileUtils singleton at it, both
// for writing and for assets, so test code and engine code see the same files. The helpers take
// names relative to that directory, so they work only once SetUp has filled dir_.
class DailyFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "korvella-daily-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so pattern holds the real name only after
        // this call. On failure the test stops before FileUtils is changed.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setWritablePath(dir_);
        files->setAssetRoot(dir_);
        files->setSearchPaths({"res"});
    }

    void TearDown() override {
        engine::FileUtils::getInstance()->setWritablePath("");
        std::error_code ignored;
        // The error_code overload keeps a failed delete from throwing.
        std::filesystem::remove_all(dir_, ignored);
    }

    std::string path(const std::string& name) const { return dir_ + "/" + name; }

    void write(const std::string& name, const std::string& text) const {
        // An ofstream creates no directories, so a name such as res/a.txt needs its parent first.
        std::filesystem::create_directories(std::filesystem::path(path(name)).parent_path());
        std::ofstream(path(name), std::ios::binary) << text;
    }

    // The file's content, or "<missing>".
    std::string read(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        if (!in) return "<missing>";
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Names of the files in the directory, sorted.
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir_))
            names.push_back(entry.path().filename().string());
        // directory_iterator promises no order.
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::string dir_;
};

} // namespace daily_test

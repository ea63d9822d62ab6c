/*
 * Checks when a skeleton asset reads the JSON file behind it, what it keeps, and what it answers
 * when the file is missing or wrong. Each test works in a resource root inside its own data
 * directory: Write puts a file there and the asset is loaded by the same path without the
 * extension. The earlier root is put back at the end, because the root is shared state and would
 * carry over into later tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine.h"
#include "platform/skeleton.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;
using namespace EngineTesting;

namespace {
class SkeletonAssetTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_OldRoot = Resources::root();
        Resources::SetRoot(std::filesystem::path(dataDir) / "assets");
        std::filesystem::create_directories(Resources::root() / "Skeletons");
    }
    void TearDown() override {
        Resources::UnloadUnusedAssets();
        Resources::SetRoot(m_OldRoot);
        EngineTest::TearDown();
    }
    // The folder has to exist already: ofstream creates none, and a failed open goes unreported
    // here. SetUp makes only Skeletons.
    void Write(const std::string& path, const std::string& text) {
        std::ofstream(Resources::root() / (path + ".json")) << text;
        Resources::UnloadUnusedAssets();
    }

private:
    std::filesystem::path m_OldRoot;
};
}  // namespace

TEST_F(SkeletonAssetTest, ReadsItsFileOnceAndKeepsTheData) {
    const std::string path = "Skeletons/ReadsOnce";
    Write(path, R"({"skins": {"a": {"sprite": "A"}}, "animations": {"animation": {"keys": [{"time": 1}]}}})");
    auto asset = SkeletonDataAsset::Load(path);
    EXPECT_EQ(SkeletonDataAsset::Load(path), asset);
    EXPECT_FALSE(asset->isLoaded());
    SkeletonDataAsset::Preload({asset});
    ASSERT_TRUE(asset->isLoaded());
    auto data = asset->GetSkeletonData();
    EXPECT_EQ(data->name, path);
    // A later change of the file is not read again.
    Write(path, R"({"skins": {"b": {"sprite": "B"}}})");
    EXPECT_EQ(asset->GetSkeletonData(), data);
    EXPECT_TRUE(data->FindSkin("a"));
}

TEST_F(SkeletonAssetTest, MissingOrMalformedFilesAnswerNoDataAndAreTriedAgain) {
    auto missing = SkeletonDataAsset::Load("Skeletons/Missing");
    EXPECT_EQ(missing->GetSkeletonData(), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "Skeletons/Missing"));
    log.Clear();
    // Passing true keeps the failed read out of the log, which was cleared first so that the
    // earlier error can't be counted again.
    EXPECT_EQ(missing->GetSkeletonData(true), nullptr);
    EXPECT_FALSE(log.Contains("Skeletons/Missing"));

    // The same asset object answers once the file exists, so a failed read is not remembered.
    Write("Skeletons/Missing", R"({"skins": {"a": {"sprite": "A"}}})");
    EXPECT_TRUE(missing->GetSkeletonData());

    // Valid JSON of the wrong shape: skins must be an object keyed by name.
    Write("Skeletons/Bad", R"({"skins": []})");
    EXPECT_EQ(SkeletonDataAsset::Load("Skeletons/Bad")->GetSkeletonData(), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "skins"));
}

// Streamed clips under SDL's dummy driver: the samples a stream decodes piece by piece are the
// ones the whole decode gives, looping included; the kit streams the long clips only; files it
// cannot read or decode fail with a log line and nothing else.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "platform/audio.h"
#include "platform/audio/AudioSystem.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;

namespace {

const std::string kMusicFile = std::string(GAME_ASSETS_DIR) + "/Sounds/Bgm/Relax_Theme_1.ogg";

// A file that cannot be opened gives an empty vector and no error, so SetUp checks for that before
// using the bytes.
std::vector<uint8_t> ReadBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class AudioStreamTest : public EngineTesting::EngineTest {
protected:
    // Prepares the same music twice, decoded whole as the reference and opened as a stream. A
    // fatal failure here keeps the test body from running, so the tests use both without checking
    // them again.
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(AudioDebug::deviceOpen());
        bytes = std::make_shared<std::vector<uint8_t>>(ReadBytes(kMusicFile));
        ASSERT_FALSE(bytes->empty());
        double seconds = 0;
        std::string error;
        whole = device().Decode(*bytes, seconds, error);
        ASSERT_TRUE(whole) << error;
        // OpenStream writes its own length over the one Decode left in seconds, so streamSeconds
        // is the stream's figure and can be compared with the size of the whole decode.
        stream = device().OpenStream(bytes, seconds, error);
        ASSERT_TRUE(stream) << error;
        streamSeconds = seconds;
    }
    void TearDown() override {
        // The threshold is static and outlives a test. One test raises it to infinity, and
        // restoring it here works even when that test stops at a failed assertion.
        AudioClip::streamFromSeconds = 5.0f;
        EngineTest::TearDown();
    }
    static AudioDevice& device() { return AudioSystem::Get().device(); }
    // The device hands out its decoded sound as an untyped pointer; under SDL_mixer it is a
    // Mix_Chunk, whose alen counts bytes, not samples or frames.
    const Mix_Chunk& chunk() const { return *static_cast<const Mix_Chunk*>(whole.get()); }

    // Reads `total` bytes from the reader in pieces of `piece` (fewer when it ends).
    static std::vector<uint8_t> ReadAll(AudioStreamReader& reader, size_t total, int piece) {
        std::vector<uint8_t> out;
        std::vector<uint8_t> buf(static_cast<size_t>(piece));
        while (out.size() < total) {
            // The last request is cut to what is still missing, so the result never exceeds the
            // total: for 10 bytes in pieces of 4 the reads ask for 4, 4 and 2.
            const int want = static_cast<int>(std::min<size_t>(buf.size(), total - out.size()));
            const int n = reader.Read(buf.data(), want);
            // The end of the clip and a failed decode both stop the loop here. Callers tell them
            // apart by the size they got and by the reader's ended() and error().
            if (n <= 0) break;
            out.insert(out.end(), buf.begin(), buf.begin() + n);
        }
        return out;
    }

    std::string TempFile(const std::string& name, const std::vector<uint8_t>& content) {
        const auto path = std::filesystem::path(dataDir) / name;
        // The stream is a temporary, closed at the end of this statement, so the content is
        // written out before the path is returned.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(content.data()), static_cast<std::streamsize>(content.size()));
        return path.string();
    }

    // The encoded file. The stream is opened on this same buffer, so a test that wants other
    // content has to change a copy.
    std::shared_ptr<std::vector<uint8_t>> bytes;
    std::shared_ptr<void> whole;
    std::shared_ptr<void> stream;
    double streamSeconds = 0;
};

TEST_F(AudioStreamTest, StreamedSamplesAreTheWholeDecodesLoopingIncluded) {
    const size_t len = chunk().alen;
    // The second case reads 100000 bytes and is meant to stay inside the first pass, which holds
    // only for a longer clip.
    ASSERT_GT(len, 100000u);
    // One decoder piece is 2048 frames of the mono 22050 Hz clip, 16384 bytes at 44100 Hz stereo;
    // the readers' pieces are whole frames that do not divide it.
    struct Case {
        const char* what;
        size_t total;
        int piece;
    };
    // A frame is 4 bytes, so pieces of 1000 and 3004 bytes are 250 and 751 frames. The third case
    // wraps round once; the last reads two full passes and two frames of a third.
    const Case cases[] = {
        {"the first samples", 4096, 4096},
        {"pieces across decoder pieces", 100000, 1000},
        {"across the loop point", len + 40000, 3004},
        {"two passes in large pieces", 2 * len + 8, 65536},
    };
    for (const auto& c : cases) {
        // A new reader starts at the beginning of the clip, so the cases can share one stream
        // without disturbing each other.
        auto reader = device().ReadStream(stream, true);
        ASSERT_TRUE(reader) << c.what;
        const auto got = ReadAll(*reader, c.total, c.piece);
        ASSERT_EQ(got.size(), c.total) << c.what;
        size_t wrong = 0, first = 0;
        // The remainder maps a position in a later pass back into the clip: byte len + 3 is
        // compared with byte 3. Differences are counted and only the first position is kept, which
        // gives one message instead of thousands.
        for (size_t i = 0; i < got.size(); ++i)
            if (got[i] != chunk().abuf[i % len] && wrong++ == 0) first = i;
        EXPECT_EQ(wrong, 0u) << c.what << ": first different byte at " << first;
        EXPECT_FALSE(reader->ended()) << c.what;
        EXPECT_EQ(reader->error(), "") << c.what;
    }
}

TEST_F(AudioStreamTest, WithoutLoopTheStreamEndsWhereTheClipDoes) {
    // 44100 frames a second of 4 bytes each turn the byte count into seconds.
    EXPECT_NEAR(streamSeconds, chunk().alen / (44100.0 * 4), 1e-6);
    auto reader = device().ReadStream(stream, false);
    ASSERT_TRUE(reader);
    // No clip reaches this total, so only the reader's own end can stop the loop.
    const auto got = ReadAll(*reader, std::numeric_limits<size_t>::max(), 5000);
    EXPECT_EQ(got.size(), chunk().alen);
    EXPECT_TRUE(reader->ended());
    uint8_t b[64];
    // Reading again after the end gives 0 bytes and is not an error.
    EXPECT_EQ(reader->Read(b, sizeof b), 0);
    EXPECT_EQ(reader->error(), "");
}

TEST_F(AudioStreamTest, OnlyLongOggClipsStream) {
    struct Case {
        const char* path;
        bool streamed;
    };
    for (const Case& c : {Case{"Sounds/Bgm/Relax_Theme_1", true}, Case{"Sounds/Sfx/Lining", false},
                          Case{"Sounds/Sfx/sfx_button_tap", false}}) {
        auto clip = Resources::Load<AudioClip>(c.path);
        ASSERT_TRUE(clip) << c.path;
        EXPECT_EQ(clip->streamed(), c.streamed) << c.path;
        // A streamed clip counts as loaded too, although its samples are decoded only while it
        // plays.
        EXPECT_TRUE(clip->loaded()) << c.path;
    }
    // The streamed music knows the length the whole decode gives it.
    AudioClip::streamFromSeconds = std::numeric_limits<float>::infinity();
    // No clip is as long as an infinite threshold, so the same file is now decoded whole, giving a
    // length to compare with.
    auto decoded = AudioClip::LoadFromFile(kMusicFile, "whole");
    ASSERT_TRUE(decoded);
    EXPECT_FALSE(decoded->streamed());
    EXPECT_NEAR(Resources::Load<AudioClip>("Sounds/Bgm/Relax_Theme_1")->length(), decoded->length(), 1e-5f);
}

TEST_F(AudioStreamTest, StreamedMusicLoopsPausesAndStops) {
    auto music = AudioClip::LoadFromFile(kMusicFile, "music");
    ASSERT_TRUE(music && music->streamed());
    const float length = music->length();
    auto* source = GameObject::Create("Music")->AddComponent<AudioSource>();
    source->clip = music;
    source->loop = true;
    source->volume = 0.5f;
    source->Play();
    auto voices = AudioDebug::ActiveVoices();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_TRUE(voices[0].streamed);
    EXPECT_FLOAT_EQ(voices[0].gain, 0.5f);
    ASSERT_EQ(AudioSystem::Get().voices().size(), 1u);
    // Noted while the voice exists, because Stop empties the list and the channel is still needed
    // to ask the device about it.
    const int channel = AudioSystem::Get().voices()[0].channel;
    EXPECT_TRUE(device().StreamState(channel).streaming);

    // One full pass and 30 frames more, so the time read next is 0.5 s into the second pass. The
    // cast drops part of a frame, which the tolerance of 0.05 s covers.
    Frames(static_cast<int>(length * 60) + 30);  // past the end: around again
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5f, 0.05f);
    source->Pause();
    Frames(60);
    EXPECT_NEAR(source->time(), 0.5f, 0.05f);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());

    source->Stop();
    EXPECT_TRUE(AudioDebug::ActiveVoices().empty());
    EXPECT_FALSE(device().StreamState(channel).streaming);  // the output no longer pulls it
    EXPECT_TRUE(log.Contains(LogType::Log, "Audio: music streamed, "));
    EXPECT_FALSE(log.Contains(LogType::Error, "Audio:"));

    // Not looping, it ends after one pass.
    source->loop = false;
    source->Play();
    // Stops 10 frames short of the end, and the 20 frames below go about 10 past it; the margin on
    // both sides absorbs the rounding.
    Frames(static_cast<int>(length * 60) - 10);
    EXPECT_TRUE(source->isPlaying());
    Frames(20);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(AudioDebug::ActiveVoices().empty());
}

TEST_F(AudioStreamTest, FilesThatCannotBeReadOrDecodedFailAndAreLogged) {
    std::vector<uint8_t> garbage(30000, 0xA5);
    std::vector<uint8_t> fakeOgg = garbage;
    // With the marker that begins an Ogg page in place, the file looks like OGG at first sight and
    // has to fail in the decoder itself.
    std::copy_n("OggS", 4, fakeOgg.begin());
    std::vector<uint8_t> headerOnly(bytes->begin(), bytes->begin() + 60);
    struct Case {
        const char* what;
        std::string file;
    };
    const Case cases[] = {
        {"a missing file", (std::filesystem::path(dataDir) / "missing.ogg").string()},
        {"OGG magic then garbage", TempFile("fake.ogg", fakeOgg)},
        {"the music cut inside its headers", TempFile("cut.ogg", headerOnly)},
        {"garbage named WAV", TempFile("noise.wav", garbage)},
    };
    for (const auto& c : cases) {
        // Each case starts with an empty log, so the messages found below are its own.
        log.Clear();
        EXPECT_FALSE(AudioClip::LoadFromFile(c.file, "bad")) << c.what;
        EXPECT_TRUE(log.Contains(LogType::Error, "AudioClip: cannot ")) << c.what;
        EXPECT_TRUE(log.Contains(c.file)) << c.what;
    }
}

TEST_F(AudioStreamTest, DamagedMusicPlaysWhatCanBeDecodedWithoutCrashing) {
    // The second half overwritten: the stream opens (its headers are whole) and decodes up to
    // the damage, then plays on or stops; it never reads outside its bytes.
    auto damaged = std::make_shared<std::vector<uint8_t>>(*bytes);
    // Works on a copy, since the intact bytes back the fixture's own stream.
    std::fill(damaged->begin() + static_cast<long>(damaged->size() / 2), damaged->end(), 0x5A);
    double seconds = 0;
    std::string error;
    auto s = device().OpenStream(damaged, seconds, error);
    ASSERT_TRUE(s) << error;
    auto reader = device().ReadStream(s, true);
    // Asks for three passes, but ReadAll returns at that total or at the first empty read, so the
    // test ends whether the looping reader goes on or gives up.
    const auto got = ReadAll(*reader, 3 * chunk().alen, 8192);
    EXPECT_GT(got.size(), 0u);
    // What was decoded before the damage is the clip's start.
    const size_t same = std::min<size_t>(got.size(), 100000);
    // Compares at most the first 100000 bytes, or fewer if less was decoded, so as to stay ahead
    // of the damage.
    EXPECT_TRUE(std::equal(got.begin(), got.begin() + static_cast<long>(same), chunk().abuf));
}

}  // namespace

#include "tools/tone/MidiPlayer.h"

#include "platform/RegularFile.h"

#include <QFile>
#include <QFileInfo>

#include <fluidsynth.h>

#include <mutex>

using namespace Qt::StringLiterals;

namespace {

// The synthesizer reports on stderr by default; its notes and warnings (memory it could not pin,
// drivers it tried) mean nothing to a user and its errors reach the user as our own messages.
void quietenSynthesizerLog()
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
            fluid_set_log_function(level, nullptr, nullptr);
    });
}

bool looksLikeMidi(const QByteArray& bytes)
{
    // A standard MIDI file, or the same wrapped in a RIFF "RMID" chunk.
    return bytes.startsWith("MThd") || (bytes.startsWith("RIFF") && bytes.mid(8, 4) == "RMID");
}

}  // namespace

struct MidiPlayer::Engine {
    QString path;
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    fluid_player_t* player = nullptr;
    fluid_audio_driver_t* driver = nullptr;

    ~Engine()
    {
        // The driver's thread calls into the synthesizer: it goes first.
        if (driver)
            delete_fluid_audio_driver(driver);
        if (player)
            delete_fluid_player(player);
        if (synth)
            delete_fluid_synth(synth);
        if (settings)
            delete_fluid_settings(settings);
    }
};

MidiPlayer::MidiPlayer() : MidiPlayer(Options()) {}

MidiPlayer::MidiPlayer(Options options) : m_options(std::move(options))
{
    quietenSynthesizerLog();
}

MidiPlayer::~MidiPlayer() = default;

QString MidiPlayer::defaultSoundFont()
{
    return u"/usr/share/sounds/sf2/default-GM.sf2"_s;
}

QString MidiPlayer::path() const
{
    return m_engine ? m_engine->path : QString();
}

QString MidiPlayer::F_Open(const QString& path)
{
    if (m_engine)
        return u"%1\r\nを開けません。曲がすでに開いています。"_s.arg(path);
    const RegularFile::Result song = RegularFile::read(path, kMaxSongBytes);
    if (!song.ok())
        return RegularFile::message(path, song, kMaxSongBytes);
    if (!looksLikeMidi(song.bytes))
        return u"%1\r\nはMIDIファイルではありません。"_s.arg(path);
    if (!QFileInfo(m_options.soundFont).isFile())
        return u"音色ファイル（SoundFont）\r\n%1\r\nがありません。"_s.arg(m_options.soundFont);

    auto engine = std::make_unique<Engine>();
    engine->path = path;
    engine->settings = new_fluid_settings();
    if (!engine->settings)
        return u"MIDI音源を準備できません。"_s;
    fluid_settings_setnum(engine->settings, "synth.sample-rate", kSampleRate);
    // Pinning the samples needs a privilege a desktop user lacks and only warns without it.
    fluid_settings_setint(engine->settings, "synth.lock-memory", 0);
    fluid_settings_setstr(engine->settings, "player.timing-source", "sample");
    engine->synth = new_fluid_synth(engine->settings);
    if (!engine->synth)
        return u"MIDI音源を準備できません。"_s;
    if (fluid_synth_sfload(engine->synth, QFile::encodeName(m_options.soundFont).constData(), 1) == FLUID_FAILED)
        return u"音色ファイル（SoundFont）\r\n%1\r\nを読めません。"_s.arg(m_options.soundFont);
    engine->player = new_fluid_player(engine->synth);
    if (!engine->player
        || fluid_player_add_mem(engine->player, song.bytes.constData(), size_t(song.bytes.size())) != FLUID_OK)
        return u"%1\r\nを読めません。"_s.arg(path);
    if (!m_options.audioDriver.isEmpty()) {
        fluid_settings_setstr(engine->settings, "audio.driver", m_options.audioDriver.toUtf8().constData());
        engine->driver = new_fluid_audio_driver(engine->settings, engine->synth);
        if (!engine->driver)
            return u"音を出せません。サウンドサーバー（%1）に接続できません。"_s.arg(m_options.audioDriver);
    }
    m_engine = std::move(engine);
    return {};
}

QString MidiPlayer::F_Play()
{
    if (!m_engine)
        return u"曲が開いていません。"_s;
    if (fluid_player_play(m_engine->player) != FLUID_OK)
        return u"%1\r\nを再生できません。"_s.arg(m_engine->path);
    return {};
}

void MidiPlayer::S_Pause()
{
    if (!m_engine)
        return;
    // Stopping the player keeps its position; notes already sounding would ring on without this.
    fluid_player_stop(m_engine->player);
    fluid_synth_all_sounds_off(m_engine->synth, -1);
}

void MidiPlayer::S_Close()
{
    m_engine.reset();
}

bool MidiPlayer::isPlaying() const
{
    return m_engine && fluid_player_get_status(m_engine->player) == FLUID_PLAYER_PLAYING;
}

int MidiPlayer::currentTick() const
{
    return m_engine ? fluid_player_get_current_tick(m_engine->player) : 0;
}

QList<qint16> MidiPlayer::render(int frames)
{
    if (!m_engine || m_engine->driver || frames <= 0)
        return {};
    QList<qint16> samples(qsizetype(frames) * 2);
    fluid_synth_write_s16(m_engine->synth, frames, samples.data(), 0, 2, samples.data(), 1, 2);
    return samples;
}

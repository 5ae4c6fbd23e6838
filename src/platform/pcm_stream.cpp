// SPDX-License-Identifier: GPL-3.0-or-later
// Voice streams over ALSA, set up by the helpers the sound device uses.
#include "platform/pcm_stream.h"

#include <algorithm>
#include <cerrno>

#include "platform/cp437.h"
#include "platform/program_clock.h"

#ifdef KARVELO_HAVE_ALSA
#include "platform/alsa_pcm.h"

namespace {
constexpr unsigned BUFFER_US = 40000;  // room; the caller keeps far less of it filled
constexpr unsigned PERIOD_US = 5000;

// Why the device did not open, in the operator's words (ALSA's own texts
// are English).
std::string openErrorText(int err) {
    switch (-err) {
        case ENOENT:
        case ENODEV:
        case ENXIO: return "laitetta ei ole";
        case EBUSY: return "laite on varattu";
        case EACCES:
        case EPERM: return "ei käyttöoikeutta"_cp;
        default: return "virhe " + std::to_string(-err);
    }
}
}  // namespace

struct PcmStream {
    snd_pcm_t* pcm = nullptr;
    PcmFormat format{};
    bool capture = false;
    int64_t written = 0;   // playback: frames written; capture: frames read
    int64_t startNs = 0;
    bool paced = false;    // the device reported a delay: it keeps time
};

namespace {
// Frames of the stream that the clock says have passed since its start.
int64_t framesByClock(const PcmStream* s) {
    return (monotonicNs() - s->startNs) * s->format.rate / 1000000000;
}
}  // namespace

PcmStream* openPcmStream(const char* device, bool capture, const PcmFormat& format, std::string& error) {
    quietAlsaErrors();
    snd_pcm_t* pcm = nullptr;
    int err = snd_pcm_open(&pcm, device, capture ? SND_PCM_STREAM_CAPTURE : SND_PCM_STREAM_PLAYBACK,
                           SND_PCM_NONBLOCK);
    if (err < 0) {
        error = openErrorText(err);
        return nullptr;
    }
    unsigned rate = static_cast<unsigned>(format.rate);
    snd_pcm_format_t sampleFormat = format.bits == 8 ? SND_PCM_FORMAT_U8 : SND_PCM_FORMAT_S16_LE;
    if (!setPcmHardware(pcm, sampleFormat, format.channels, rate, true, BUFFER_US, PERIOD_US) ||
        (!capture && !startPcmByHand(pcm))) {
        error = "ei ota tätä muotoa"_cp;
        snd_pcm_close(pcm);
        return nullptr;
    }
    PcmStream* s = new PcmStream;
    s->pcm = pcm;
    s->format = format;
    s->capture = capture;
    return s;
}

void closePcmStream(PcmStream* s) {
    if (!s) return;
    snd_pcm_drop(s->pcm);
    snd_pcm_close(s->pcm);
    delete s;
}

bool preparePcmPlayback(PcmStream* s) {
    s->written = 0;
    s->paced = false;
    return snd_pcm_prepare(s->pcm) >= 0;
}

bool startPcmPlayback(PcmStream* s) {
    if (snd_pcm_start(s->pcm) < 0) return false;
    s->startNs = monotonicNs();
    return true;
}

int writePcmFrames(PcmStream* s, const uint8_t* frames, int count) {
    if (count <= 0) return 0;
    snd_pcm_sframes_t w = snd_pcm_writei(s->pcm, frames, static_cast<snd_pcm_uframes_t>(count));
    if (w == -EAGAIN) return 0;
    if (w < 0) {
        // An underrun (the machine stalled): the stream starts again.
        if (snd_pcm_recover(s->pcm, static_cast<int>(w), 1) < 0) return -1;
        w = snd_pcm_writei(s->pcm, frames, static_cast<snd_pcm_uframes_t>(count));
        if (w == -EAGAIN) return 0;
        if (w < 0) return -1;
        snd_pcm_start(s->pcm);
    }
    s->written += w;
    return static_cast<int>(w);
}

int64_t pcmFramesWritten(const PcmStream* s) { return s->written; }

int64_t pcmFramesHeard(PcmStream* s) {
    snd_pcm_sframes_t delay = 0;
    int err = snd_pcm_delay(s->pcm, &delay);
    if (err == -EPIPE) return s->written;  // ran dry: everything has been heard
    if (err == 0 && delay > 0) s->paced = true;
    if (s->paced) return std::clamp<int64_t>(s->written - (err == 0 ? delay : 0), 0, s->written);
    return std::min(s->written, framesByClock(s));
}

void stopPcmNow(PcmStream* s) {
    // Only what has not been heard: a device that keeps no time could take
    // back more than its queue.
    snd_pcm_sframes_t back = std::min<int64_t>(snd_pcm_rewindable(s->pcm), s->written - pcmFramesHeard(s));
    if (back > 0) {
        snd_pcm_sframes_t done = snd_pcm_rewind(s->pcm, static_cast<snd_pcm_uframes_t>(back));
        if (done > 0) s->written -= done;
    }
    snd_pcm_drop(s->pcm);
}

bool startPcmCapture(PcmStream* s) {
    if (snd_pcm_prepare(s->pcm) < 0 || snd_pcm_start(s->pcm) < 0) return false;
    s->written = 0;
    s->startNs = monotonicNs();
    return true;
}

int readPcmFrames(PcmStream* s, uint8_t* frames, int count) {
    // A device that gives frames at once is read no faster than time passes.
    int64_t due = framesByClock(s) - s->written;
    int n = static_cast<int>(std::clamp<int64_t>(due, 0, count));
    if (n == 0) return 0;
    snd_pcm_sframes_t r = snd_pcm_readi(s->pcm, frames, static_cast<snd_pcm_uframes_t>(n));
    if (r == -EAGAIN) return 0;
    if (r < 0) {
        if (snd_pcm_recover(s->pcm, static_cast<int>(r), 1) < 0 || snd_pcm_start(s->pcm) < 0) return -1;
        return 0;
    }
    s->written += r;
    return static_cast<int>(r);
}

#else  // no ALSA: no device opens

struct PcmStream {};

PcmStream* openPcmStream(const char*, bool, const PcmFormat&, std::string& error) {
    error = "ei ALSA-tukea";
    return nullptr;
}
void closePcmStream(PcmStream*) {}
bool preparePcmPlayback(PcmStream*) { return false; }
bool startPcmPlayback(PcmStream*) { return false; }
int writePcmFrames(PcmStream*, const uint8_t*, int) { return -1; }
int64_t pcmFramesWritten(const PcmStream*) { return 0; }
int64_t pcmFramesHeard(PcmStream*) { return 0; }
void stopPcmNow(PcmStream*) {}
bool startPcmCapture(PcmStream*) { return false; }
int readPcmFrames(PcmStream*, uint8_t*, int) { return -1; }
#endif

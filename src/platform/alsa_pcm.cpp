// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/alsa_pcm.h"

#ifdef KARVELO_HAVE_ALSA
namespace {
// Helpers that open ALSA streams: one silences the library's messages, one negotiates the hardware
// parameters, one holds back the automatic start. setPcmHardware comes first, since startPcmByHand
// reads software parameters that depend on the installed configuration.
void ignoreAlsa(const char*, int, const char*, int, const char*, ...) {}
}  // namespace

void quietAlsaErrors() { snd_lib_error_set_handler(ignoreAlsa); }

bool setPcmHardware(snd_pcm_t* pcm, snd_pcm_format_t format, int channels, unsigned& rate, bool exactRate,
                    unsigned bufferUs, unsigned periodUs) {
    snd_pcm_hw_params_t* hw;
    snd_pcm_hw_params_alloca(&hw);
    // The "near" calls write the chosen times back, so they work on copies.
    unsigned buffer = bufferUs, period = periodUs;
    if (snd_pcm_hw_params_any(pcm, hw) < 0 ||
        snd_pcm_hw_params_set_access(pcm, hw, SND_PCM_ACCESS_RW_INTERLEAVED) < 0 ||
        snd_pcm_hw_params_set_format(pcm, hw, format) < 0 ||
        snd_pcm_hw_params_set_channels(pcm, hw, static_cast<unsigned>(channels)) < 0)
        return false;
    // The nearest rate lands in the caller's variable, possibly even when a later step fails.
    if (exactRate ? snd_pcm_hw_params_set_rate(pcm, hw, rate, 0) < 0
                  : snd_pcm_hw_params_set_rate_near(pcm, hw, &rate, nullptr) < 0)
        return false;
    if (snd_pcm_hw_params_set_buffer_time_near(pcm, hw, &buffer, nullptr) < 0 ||
        snd_pcm_hw_params_set_period_time_near(pcm, hw, &period, nullptr) < 0 || snd_pcm_hw_params(pcm, hw) < 0)
        return false;
    return rate > 0;
}

bool startPcmByHand(snd_pcm_t* pcm) {
    snd_pcm_sw_params_t* sw;
    snd_pcm_sw_params_alloca(&sw);
    snd_pcm_uframes_t boundary = 0;
    // The threshold is the boundary, a frame count the buffer can't hold, so writing never reaches
    // it.
    return snd_pcm_sw_params_current(pcm, sw) >= 0 && snd_pcm_sw_params_get_boundary(sw, &boundary) >= 0 &&
           snd_pcm_sw_params_set_start_threshold(pcm, sw, boundary) >= 0 && snd_pcm_sw_params(pcm, sw) >= 0;
}
#endif

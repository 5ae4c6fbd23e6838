// SPDX-License-Identifier: GPL-3.0-or-later
// The one place that sets up ALSA streams: the sound device of the beeps and
// the speaker's CW, and the voice keyer's playback and capture streams open
// their devices through these helpers. Only platform files include it.
#pragma once
#ifdef KARVELO_HAVE_ALSA
#include <alsa/asoundlib.h>

// ALSA's own complaints would land on the screen: they go nowhere (once).
void quietAlsaErrors();
// Interleaved access in format, channels and rate (exactly when exactRate,
// else the nearest, written back), a buffer and period near the times
// given. False when the device takes none of it.
bool setPcmHardware(snd_pcm_t* pcm, snd_pcm_format_t format, int channels, unsigned& rate, bool exactRate,
                    unsigned bufferUs, unsigned periodUs);
// The stream starts only by snd_pcm_start (once the first frames are in).
bool startPcmByHand(snd_pcm_t* pcm);
#endif

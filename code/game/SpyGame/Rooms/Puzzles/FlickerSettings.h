#pragma once
// The blinking street lamp's settings, shared by the alley and the lamp close-up: section
// FLATSETUP (speed, step, pauseMIN, pauseMAX, each 0 when missing) and, from it to the end
// of the file (from the start when there is no FLATSETUP), one blink pattern per section
// named exactly FLAT (ampl: its levels), each with a pause drawn once here from
// pauseMIN + rand() x (pauseMAX - pauseMIN) / 32767. The light is rewound afterwards.
class aOptionsFile;
class cFlickerLight;

void ReadFlickerSettings(const aOptionsFile& ini, cFlickerLight& light);

// The game's short sound effects. Each is silent while "soundsEnabled" is off (read at every call);
// where an effect has several recordings one is picked at random.
#pragma once

class SoundManager {
public:
    static void preloadSounds();
    static void playShuffleSound();
    static void playDropCardSound();
    static void playTakeCardSound();
    static void playDrawFromDeckSound();
    static void playWinSound();
    static void playMenuClickSound();
};

# Audio songs played: the decoder thread, the stretcher, loudness and limiter, the player.

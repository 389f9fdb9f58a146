"""Generators of the game's non-image data: configuration, menu, models, sounds and music."""

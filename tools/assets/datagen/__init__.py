"""Generators of the game's non-image data (configuration, menu, models,
levels, sounds and music) and of its table of named actions."""

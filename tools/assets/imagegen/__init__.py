"""Generators of the game's images: fonts, sprite sheets, textures, icon."""

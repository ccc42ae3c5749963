"""(none): an empty picture, so an event without an icon shows nothing beside it."""

from raster import Canvas, WHITE


def frame(k):
    return Canvas(32, 32, WHITE)

"""One day's scene: a sky and weather of the season, hills, trees, Mirthly (a round
little figure) busy with something that suits the day, and the date on a banner."""

import datetime
import math
import random

from spans import (BLACK, BLUE, CYAN, GRAY, GREEN, LIME, MAROON, NAVY, OLIVE, PURPLE, RED,
                   SILVER, TEAL, WHITE, YELLOW, Picture, draw_text, text_width)

MONTHS = ("JANUARY", "FEBRUARY", "MARCH", "APRIL", "MAY", "JUNE", "JULY", "AUGUST",
          "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER")
WEEKDAYS = ("MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY", "SUNDAY")

# Seasons by month, January first.
WINTER, SPRING, SUMMER, AUTUMN = range(4)
SEASON_OF_MONTH = (WINTER, WINTER, SPRING, SPRING, SPRING, SUMMER, SUMMER, SUMMER,
                   AUTUMN, AUTUMN, AUTUMN, WINTER)

# Weather a season may bring, with weights.
SUNNY, CLOUDY, RAINY, SNOWY, WINDY = range(5)
WEATHER_CHANCES = {
    WINTER: ((SNOWY, 4), (CLOUDY, 3), (SUNNY, 2), (WINDY, 1)),
    SPRING: ((SUNNY, 4), (RAINY, 3), (CLOUDY, 2), (WINDY, 2)),
    SUMMER: ((SUNNY, 7), (CLOUDY, 2), (RAINY, 1), (WINDY, 1)),
    AUTUMN: ((WINDY, 3), (RAINY, 3), (CLOUDY, 3), (SUNNY, 2)),
}

# What Mirthly does, by weather and season.
ACTIVITIES = {
    SUNNY: {WINTER: ("skate", "walk"), SPRING: ("garden", "walk", "read"),
            SUMMER: ("fish", "read", "ball"), AUTUMN: ("rake", "walk")},
    CLOUDY: {WINTER: ("walk", "snowman"), SPRING: ("garden", "walk"),
             SUMMER: ("ball", "walk"), AUTUMN: ("rake", "read")},
    RAINY: {season: ("umbrella",) for season in range(4)},
    SNOWY: {season: ("snowman", "sled") for season in range(4)},
    WINDY: {season: ("kite",) for season in range(4)},
}


def choose_weather(rng, season):
    table = WEATHER_CHANCES[season]
    pick = rng.uniform(0, sum(w for _, w in table))
    for weather, weight in table:
        pick -= weight
        if pick <= 0:
            return weather
    return table[-1][0]


def draw_sky(pic, horizon, weather, rng, scale):
    top, bottom = {SUNNY: (BLUE, CYAN), CLOUDY: (GRAY, SILVER), RAINY: (GRAY, SILVER),
                   SNOWY: (SILVER, WHITE), WINDY: (CYAN, WHITE)}[weather]
    # Three bands of sky, the middle one a dither of both colours.
    for y in range(horizon):
        third = y * 3 // max(1, horizon)
        if third == 0:
            pic.run(y, 0, pic.width - 1, top)
        elif third == 1:
            pic.dither_run(y, 0, pic.width - 1, top, bottom)
        else:
            pic.run(y, 0, pic.width - 1, bottom)
    if weather in (SUNNY, WINDY):
        sx = rng.randint(pic.width // 6, pic.width * 5 // 6)
        sy = rng.randint(horizon // 5, horizon // 2)
        r = 9 * scale
        for k in range(12):
            a = k * math.pi / 6 + rng.random() * 0.2
            pic.line(sx + math.cos(a) * (r + 3), sy + math.sin(a) * (r + 3),
                     sx + math.cos(a) * (r + 3 + 4 * scale), sy + math.sin(a) * (r + 3 + 4 * scale), YELLOW)
        pic.disc(sx, sy, r, YELLOW)
    clouds = {SUNNY: 2, WINDY: 3, CLOUDY: 5, RAINY: 5, SNOWY: 4}[weather]
    shade = WHITE if weather in (SUNNY, WINDY) else (SILVER if weather == SNOWY else GRAY)
    for _ in range(clouds):
        cx = rng.randint(0, pic.width)
        cy = rng.randint(horizon // 8, horizon * 2 // 3)
        w = rng.randint(14, 26) * scale
        for k in range(4):
            pic.ellipse(cx + (k - 1.5) * w * 0.5, cy + rng.randint(-3, 3) * scale, w * 0.45, w * 0.3, shade)
    return shade


def draw_land(pic, horizon, season, rng):
    near, far = {WINTER: (WHITE, SILVER), SPRING: (LIME, GREEN), SUMMER: (GREEN, TEAL),
                 AUTUMN: (OLIVE, MAROON)}[season]
    h = pic.height
    phase1, phase2 = rng.random() * 6.3, rng.random() * 6.3
    for layer, colour, amplitude, base in ((0, far, 0.07, horizon), (1, near, 0.05, horizon + h // 12)):
        f1 = 1.5 + layer + rng.random()
        for x in range(pic.width):
            t = x / pic.width
            y = base - amplitude * h * (1 + math.sin(t * f1 * math.pi + phase1 + layer)
                                         + 0.5 * math.sin(t * 5 * math.pi + phase2))
            for yy in range(int(y), h):
                pic.pixels[yy * pic.width + x] = colour
    return near


def draw_tree(pic, x, ground, season, rng, scale):
    trunk = 4 * scale
    height = rng.randint(22, 34) * scale
    pic.rect(x - trunk // 2, ground - height, x + trunk // 2, ground, MAROON)
    crown = {WINTER: None, SPRING: LIME, SUMMER: GREEN,
             AUTUMN: rng.choice((RED, YELLOW, OLIVE))}[season]
    if crown is None:
        for k in (-1, 1):
            pic.line(x, ground - height * 0.7, x + k * 8 * scale, ground - height - 4 * scale, MAROON, scale)
        return
    r = 11 * scale
    pic.disc(x, ground - height - r // 2, r, crown)
    pic.disc(x - r * 0.6, ground - height + r * 0.2, r * 0.7, crown)
    pic.disc(x + r * 0.6, ground - height + r * 0.2, r * 0.7, crown)
    if season == SPRING:
        for _ in range(6):
            pic.disc(x + rng.randint(-r, r), ground - height + rng.randint(-r, r // 2), scale, MAGENTA_OR_WHITE)


MAGENTA_OR_WHITE = WHITE


def draw_weather_front(pic, weather, rng, top):
    if weather == RAINY:
        for _ in range(pic.width * pic.height // 250):
            x, y = rng.randint(0, pic.width), rng.randint(top, pic.height)
            pic.line(x, y, x - 2, y + 5, BLUE)
    elif weather == SNOWY:
        for _ in range(pic.width * pic.height // 200):
            pic.put(rng.randint(0, pic.width), rng.randint(top, pic.height), WHITE)
    elif weather == WINDY:
        for _ in range(5):
            x, y = rng.randint(0, pic.width), rng.randint(top, pic.height // 2)
            pic.line(x, y, x + 18, y, WHITE)
            pic.line(x + 6, y + 4, x + 24, y + 4, WHITE)


def draw_figure(pic, x, ground, activity, rng, s):
    """Mirthly: a round yellow head, a coat in the day's colour, busy with activity."""
    coat = rng.choice((RED, BLUE, PURPLE, TEAL, NAVY))
    body_top = ground - 26 * s
    # legs
    step = rng.choice((-1, 1)) * 3 * s
    pic.line(x - 2 * s, ground - 10 * s, x - 2 * s - step, ground, BLACK, max(2, s + 1))
    pic.line(x + 2 * s, ground - 10 * s, x + 2 * s + step, ground, BLACK, max(2, s + 1))
    # coat and head
    pic.polygon([(x - 6 * s, ground - 9 * s), (x + 6 * s, ground - 9 * s), (x + 3 * s, body_top),
                 (x - 3 * s, body_top)], coat)
    hx, hy = x, body_top - 6 * s
    pic.disc(hx, hy, 6 * s, YELLOW)
    pic.put(hx - 2 * s, hy - s, BLACK)
    pic.put(hx + 2 * s, hy - s, BLACK)
    pic.line(hx - 2 * s, hy + 2 * s, hx + 2 * s, hy + 2 * s, BLACK)
    pic.rect(hx - 6 * s, hy - 7 * s, hx + 6 * s, hy - 5 * s, coat)
    shoulder = (x, body_top + 3 * s)
    hand = (x + 12 * s, body_top + 2 * s)
    if activity == "umbrella":
        pic.line(x + 5 * s, body_top + 6 * s, x + 5 * s, body_top - 18 * s, BLACK, s)
        pic.polygon([(x - 14 * s, body_top - 12 * s), (x + 24 * s, body_top - 12 * s),
                     (x + 5 * s, body_top - 22 * s)], RED)
        hand = (x + 5 * s, body_top + 6 * s)
    elif activity == "kite":
        kx, ky = x + 40 * s, body_top - 50 * s
        pic.line(hand[0], hand[1], kx, ky + 8 * s, BLACK)
        pic.polygon([(kx, ky - 8 * s), (kx + 7 * s, ky), (kx, ky + 9 * s), (kx - 7 * s, ky)], RED)
        for k in range(4):
            pic.put(kx - k * 3 * s, ky + 12 * s + k * 4 * s, YELLOW)
    elif activity == "fish":
        pic.line(hand[0], hand[1], x + 34 * s, body_top - 20 * s, MAROON, s)
        pic.line(x + 34 * s, body_top - 20 * s, x + 40 * s, ground + 4 * s, SILVER)
        pic.ellipse(x + 40 * s, ground + 8 * s, 22 * s, 4 * s, BLUE)
    elif activity == "rake":
        pic.line(hand[0], hand[1], x + 20 * s, ground, MAROON, s)
        pic.rect(x + 16 * s, ground - s, x + 26 * s, ground, BLACK)
        for k in range(5):
            pic.disc(x + 30 * s + k * 4 * s, ground - s, 2 * s, rng.choice((RED, YELLOW, OLIVE)))
    elif activity == "garden":
        pic.line(hand[0], hand[1], x + 16 * s, ground - 2 * s, GRAY, s)
        for k in range(4):
            fx = x + 22 * s + k * 7 * s
            pic.line(fx, ground, fx, ground - 8 * s, GREEN)
            pic.disc(fx, ground - 9 * s, 2 * s, rng.choice((RED, YELLOW, WHITE)))
    elif activity == "read":
        pic.rect(x + 4 * s, body_top + 2 * s, x + 12 * s, body_top + 8 * s, WHITE)
        pic.line(x + 8 * s, body_top + 2 * s, x + 8 * s, body_top + 8 * s, BLACK)
        hand = (x + 6 * s, body_top + 6 * s)
    elif activity == "ball":
        pic.disc(x + 22 * s, body_top - 14 * s, 4 * s, rng.choice((RED, MAGENTA_BALL, YELLOW)))
        hand = (x + 10 * s, body_top - 4 * s)
    elif activity == "snowman":
        sx = x + 24 * s
        # a gray rim keeps the snowman apart from the snow behind him
        pic.disc(sx, ground - 8 * s, 8 * s + 1, GRAY)
        pic.disc(sx, ground - 20 * s, 6 * s + 1, GRAY)
        pic.disc(sx, ground - 8 * s, 8 * s, WHITE)
        pic.disc(sx, ground - 20 * s, 6 * s, WHITE)
        for k in range(3):
            pic.disc(sx, ground - 12 * s + k * 3 * s, max(1, s // 2), BLACK)
        pic.put(sx - 2 * s, ground - 21 * s, BLACK)
        pic.put(sx + 2 * s, ground - 21 * s, BLACK)
        pic.rect(sx - 4 * s, ground - 28 * s, sx + 4 * s, ground - 26 * s, BLACK)
        pic.line(sx, ground - 19 * s, sx + 4 * s, ground - 18 * s, RED)
    elif activity == "sled":
        pic.rect(x - 10 * s, ground - s, x + 14 * s, ground + s, MAROON)
        pic.line(x + 14 * s, ground - s, x + 18 * s, ground - 5 * s, MAROON, s)
    elif activity == "skate":
        pic.ellipse(x, ground + 4 * s, 36 * s, 4 * s, CYAN)
        pic.line(x - 6 * s, ground, x + 6 * s, ground, SILVER, s)
    # arm toward what the hand holds
    pic.line(shoulder[0], shoulder[1], hand[0], hand[1], coat, max(2, s + 1))


MAGENTA_BALL = RED


def draw_banner(pic, date, scale):
    """The date across the top: month and day large, weekday and year small."""
    band = 16 * scale + 6
    pic.rect(0, 0, pic.width - 1, band, WHITE)
    pic.rect(0, band + 1, pic.width - 1, band + 1, BLACK)
    big = "%s %d" % (MONTHS[date.month - 1][:3], date.day)
    draw_text(pic, 4, 3, big, RED, 2 * scale, shadow=MAROON)
    small = WEEKDAYS[date.weekday()][:3]
    draw_text(pic, pic.width - text_width(small, scale) - 4, 3, small, NAVY, scale)
    year = str(date.year)
    draw_text(pic, pic.width - text_width(year, scale) - 4, 3 + 8 * scale + 2, year, BLACK, scale)
    return band + 2


def draw_day(date, width, height):
    """The picture of a datetime.date at the given size, as a Picture."""
    rng = random.Random(date.toordinal() * 7919 + width)
    scale = 2 if width >= 260 else 1
    pic = Picture(width, height)
    season = SEASON_OF_MONTH[date.month - 1]
    weather = choose_weather(rng, season)
    if season == WINTER and weather == SNOWY:
        pass
    horizon = height * 11 // 20
    draw_sky(pic, horizon, weather, rng, scale)
    ground_colour = draw_land(pic, horizon, season, rng)
    ground = height - height // 7
    for _ in range(rng.randint(1, 3)):
        draw_tree(pic, rng.randint(10, width - 10), horizon + height // 10 + rng.randint(0, height // 12),
                  season, rng, scale)
    if ground_colour == WHITE or weather == SNOWY:
        activities = ACTIVITIES[SNOWY][season] if season == WINTER else ACTIVITIES[weather][season]
    else:
        activities = ACTIVITIES[weather][season]
    activity = activities[(date.toordinal() + rng.randint(0, 5)) % len(activities)]
    figure_x = rng.randint(width // 5, width // 2)
    draw_figure(pic, figure_x, ground, activity, rng, scale * 2 if width >= 200 else scale)
    draw_weather_front(pic, weather, rng, 0)
    draw_banner(pic, date, scale)
    # a frame
    pic.rect(0, 0, width - 1, 0, BLACK)
    pic.rect(0, height - 1, width - 1, height - 1, BLACK)
    pic.rect(0, 0, 0, height - 1, BLACK)
    pic.rect(width - 1, 0, width - 1, height - 1, BLACK)
    return pic

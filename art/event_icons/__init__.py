"""The 13 event icons: name, first bitmap id, frame count and the function that draws
frame k (frame 0 is the still picture)."""

from event_icons import (class_room, dine, errands, golf, lunch, med, meeting, memo, none,
                         party, phone, sports, trip)

EVENT_ICONS = (
    ("(none)", 2000, 1, none.frame),
    ("Lunch", 2100, 16, lunch.frame),
    ("Trip", 2120, 16, trip.frame),
    ("Meeting", 2140, 5, meeting.frame),
    ("Golf", 2160, 17, golf.frame),
    ("Phone", 2180, 3, phone.frame),
    ("Errands", 2200, 16, errands.frame),
    ("Class", 2220, 16, class_room.frame),
    ("Party", 2240, 17, party.frame),
    ("Sports", 2260, 8, sports.frame),
    ("Memo", 2280, 16, memo.frame),
    ("Med", 2300, 5, med.frame),
    ("Dine", 2320, 2, dine.frame),
)

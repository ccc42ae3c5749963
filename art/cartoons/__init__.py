"""The Mirthly cartoons: one small drawn scene a day, the pack's placeholders and icons."""

#!/usr/bin/env python3
"""Times Pillow's Floyd–Steinberg reduction of a 1920×1080 gray image to one
bit (Image.convert('1')), the peer of the error-diffusion benchmark. Prints
the best processor time of one conversion in seconds (processor time, as the
machine may be shared)."""
import os
import sys
import time

from PIL import Image

width, height = 1920, 1080
repeats = int(sys.argv[1]) if len(sys.argv) > 1 else 10
image = Image.frombytes("L", (width, height), os.urandom(width * height))
best = float("inf")
for _ in range(repeats):
    start = time.process_time()
    image.convert("1")
    best = min(best, time.process_time() - start)
print(f"{best:.9f}")

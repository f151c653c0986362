"""Turns the 24-bit BMP win_probe takes of a window into a PNG (the standard library only)."""
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
offset, = struct.unpack_from('<I', data, 10)
width, height, planes, bits = struct.unpack_from('<iiHH', data, 18)
row = (width * 3 + 3) & ~3
lines = []
for y in range(abs(height)):
    source = height - 1 - y if height > 0 else y
    start = offset + source * row
    pixels = data[start:start + width * 3]
    rgb = bytearray(len(pixels))
    rgb[0::3] = pixels[2::3]; rgb[1::3] = pixels[1::3]; rgb[2::3] = pixels[0::3]
    lines.append(b'\0' + bytes(rgb))
def chunk(kind, body):
    return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body) & 0xffffffff)
png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, abs(height), 8, 2, 0, 0, 0))
png += chunk(b'IDAT', zlib.compress(b''.join(lines), 6)) + chunk(b'IEND', b'')
open(sys.argv[2], 'wb').write(png)

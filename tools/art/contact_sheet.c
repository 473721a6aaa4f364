/*
 * Contact sheet for the game's SVG sprites: rasterises each picture with the same SVG
 * rasteriser the game uses (SDL2_image) and pastes the results onto one PNG, so the art can be
 * judged at the sizes players see.
 *
 *   contact_sheet [--bg RRGGBB] [--cols N] [--sizes 64,256] OUT.png FILE.svg...
 *       one cell per file, the file drawn once per size side by side, a legend on stdout.
 *   contact_sheet --layout LAYOUT.txt OUT.png
 *       free placement: first line "WIDTH HEIGHT RRGGBB", then one "X Y W H FILE.svg" per line,
 *       drawn in file order (later lines on top). Used for board and screen mock-ups.
 *
 * Runs without a display (SDL_VIDEODRIVER=dummy is set when nothing else is).
 */
#include <SDL.h>
#include <SDL_image.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Parses the command line, starts SDL and SDL_image, and hands over to one of two drawing runs, a
   grid or a free layout. Both runs create one opaque canvas, paste pictures onto it through the
   same helper and save it as PNG. A picture that cannot be drawn is counted and skipped, so the
   sheet is still written, but the exit code becomes 1. Wrong arguments end with 2 before SDL is
   started. */
#define MAX_SIZES 4
/* Empty pixels kept around and between the pictures of a cell. */
#define PAD 8

static Uint32 parse_rgb(const char* hex) {
    /* Reading stops at the first character that is not a hex digit, and the mask keeps the low 24
       bits. Text that does not start with a hex number gives 0, which is black. */
    return (Uint32)strtoul(hex, NULL, 16) & 0xFFFFFFu;
}

/* The caller owns the surface and must free it. NULL means the error has already been printed. */
static SDL_Surface* make_canvas(int w, int h, Uint32 rgb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (s == NULL) {
        fprintf(stderr, "cannot create a %dx%d canvas: %s\n", w, h, SDL_GetError());
        return NULL;
    }
    /* Splits the packed colour into bytes: 0x3a2a55 gives 3a, 2a and 55. Full alpha makes the
       background solid. */
    SDL_FillRect(s, NULL,
                 SDL_MapRGBA(s->format, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, 0xFF));
    return s;
}

/* Draws one SVG fitted into the box (w, h), centred. Returns 0 on success. */
static int paste_svg(SDL_Surface* canvas, const char* path, int x, int y, int w, int h) {
    SDL_RWops* rw = SDL_RWFromFile(path, "rb");
    if (rw == NULL) {
        fprintf(stderr, "cannot open %s\n", path);
        return -1;
    }
    SDL_Surface* pic = IMG_LoadSizedSVG_RW(rw, w, h);
    /* The loader leaves the stream open, so it is closed here, before the result is tested, to
       cover both outcomes. */
    SDL_RWclose(rw);
    if (pic == NULL) {
        fprintf(stderr, "cannot rasterise %s: %s\n", path, IMG_GetError());
        return -1;
    }
    SDL_SetSurfaceBlendMode(pic, SDL_BLENDMODE_BLEND);
    /* The picture keeps its proportions and may be smaller than the box one way. A 64x32 result in
       a 64x64 box moves down by (64 - 32) / 2 = 16. */
    SDL_Rect dst = {x + (w - pic->w) / 2, y + (h - pic->h) / 2, pic->w, pic->h};
    SDL_BlitSurface(pic, NULL, canvas, &dst);
    SDL_FreeSurface(pic);
    return 0;
}

static int run_layout(const char* layout_path, const char* out_path) {
    FILE* f = fopen(layout_path, "r");
    if (f == NULL) {
        fprintf(stderr, "cannot open %s\n", layout_path);
        return 1;
    }
    int width = 0;
    int height = 0;
    char bg[16] = "ffffff";
    /* The width of 15 leaves room for the terminator in bg. The size is checked before the canvas
       is made from it. */
    if (fscanf(f, "%d %d %15s", &width, &height, bg) != 3 || width <= 0 || height <= 0 ||
        width > 8192 || height > 8192) {
        fprintf(stderr, "%s: first line must be WIDTH HEIGHT RRGGBB\n", layout_path);
        fclose(f);
        return 1;
    }
    SDL_Surface* canvas = make_canvas(width, height, parse_rgb(bg));
    if (canvas == NULL) {
        fclose(f);
        return 1;
    }
    int failures = 0;
    int x, y, w, h;
    char file[1024];
    /* Fields are split at white space, so a file name cannot contain any. Reading ends at the
       first entry that does not give four numbers and a name. */
    while (fscanf(f, "%d %d %d %d %1023s", &x, &y, &w, &h, file) == 5) {
        /* The box is checked first, so paste_svg is not called with a size outside 1 to 4096. x
           and y are free, as the blit clips to the canvas. */
        if (w <= 0 || h <= 0 || w > 4096 || h > 4096 || paste_svg(canvas, file, x, y, w, h) != 0) {
            failures++;
        }
    }
    fclose(f);
    int rc = IMG_SavePNG(canvas, out_path) == 0 ? 0 : 1;
    if (rc != 0) {
        fprintf(stderr, "cannot write %s: %s\n", out_path, IMG_GetError());
    }
    SDL_FreeSurface(canvas);
    return rc != 0 || failures != 0;
}

/* first is the index of the output path in argv, and the SVG files follow it. cols must be at
   least 1, which main ensures, because rows and positions are divided by it. */
static int run_sheet(int argc, char** argv, int first, Uint32 bg, int cols, const int* sizes,
                     int nsizes) {
    const char* out_path = argv[first];
    int nfiles = argc - first - 1;
    if (nfiles <= 0) {
        fprintf(stderr, "no SVG files given\n");
        return 1;
    }
    int cell_w = PAD;
    int cell_h = 0;
    for (int i = 0; i < nsizes; i++) {
        /* With sizes 64 and 256 the cell is 8 + 72 + 264 = 344 wide, and 256 + 16 = 272 high. */
        cell_w += sizes[i] + PAD;
        if (sizes[i] > cell_h) {
            cell_h = sizes[i];
        }
    }
    cell_h += 2 * PAD;
    /* Fewer files than columns would leave empty columns at the right. */
    if (cols > nfiles) {
        cols = nfiles;
    }
    /* Rounds up: 10 files in 8 columns give (10 + 7) / 8 = 2 rows. */
    int rows = (nfiles + cols - 1) / cols;
    SDL_Surface* canvas = make_canvas(cols * cell_w, rows * cell_h, bg);
    if (canvas == NULL) {
        return 1;
    }
    int failures = 0;
    for (int i = 0; i < nfiles; i++) {
        const char* file = argv[first + 1 + i];
        int cx = (i % cols) * cell_w + PAD;
        int cy = (i / cols) * cell_h + PAD;
        printf("%3d  row %d col %d  %s\n", i, i / cols, i % cols, file);
        for (int s = 0; s < nsizes; s++) {
            /* Centres smaller sizes on the tallest: 64 beside 256 starts (272 - 16 - 64) / 2 = 96
               below the cell's inner top. */
            int y = cy + (cell_h - 2 * PAD - sizes[s]) / 2;
            if (paste_svg(canvas, file, cx, y, sizes[s], sizes[s]) != 0) {
                failures++;
            }
            cx += sizes[s] + PAD;
        }
    }
    int rc = IMG_SavePNG(canvas, out_path) == 0 ? 0 : 1;
    if (rc != 0) {
        fprintf(stderr, "cannot write %s: %s\n", out_path, IMG_GetError());
    }
    SDL_FreeSurface(canvas);
    return rc != 0 || failures != 0;
}

int main(int argc, char** argv) {
    Uint32 bg = 0x3a2a55;
    int cols = 8;
    int sizes[MAX_SIZES] = {64, 256};
    int nsizes = 2;
    const char* layout = NULL;
    int i = 1;
    /* Options must come first. The loop stops at the first argument without "--", which is the
       output path. An option that lacks its value falls through to the unknown-option error. */
    for (; i < argc && strncmp(argv[i], "--", 2) == 0; i++) {
        if (strcmp(argv[i], "--bg") == 0 && i + 1 < argc) {
            bg = parse_rgb(argv[++i]);
        } else if (strcmp(argv[i], "--cols") == 0 && i + 1 < argc) {
            cols = atoi(argv[++i]);
            if (cols < 1) {
                cols = 1;
            }
        } else if (strcmp(argv[i], "--sizes") == 0 && i + 1 < argc) {
            nsizes = 0;
            char* list = argv[++i];
            /* strtok cuts up the argument in place. Entries beyond the fourth are not read, and
               those outside 1 to 2048 are dropped, so "64,abc,256" gives 64 and 256. */
            for (char* tok = strtok(list, ","); tok != NULL && nsizes < MAX_SIZES;
                 tok = strtok(NULL, ",")) {
                int v = atoi(tok);
                if (v > 0 && v <= 2048) {
                    sizes[nsizes++] = v;
                }
            }
            if (nsizes == 0) {
                fprintf(stderr, "--sizes needs sizes such as 64,256\n");
                return 2;
            }
        } else if (strcmp(argv[i], "--layout") == 0 && i + 1 < argc) {
            layout = argv[++i];
        } else {
            fprintf(stderr, "unknown option %s\n", argv[i]);
            return 2;
        }
    }
    if (i >= argc) {
        fprintf(stderr,
                "usage: %s [--bg RRGGBB] [--cols N] [--sizes 64,256] OUT.png FILE.svg...\n"
                "       %s --layout LAYOUT.txt OUT.png\n",
                argv[0], argv[0]);
        return 2;
    }
    /* SDL_Init picks the video driver, so the variable has to be set before it. A driver chosen by
       the user is kept. */
    if (SDL_getenv("SDL_VIDEODRIVER") == NULL) {
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        fprintf(stderr, "IMG_Init: %s\n", IMG_GetError());
    }
    int rc = layout != NULL ? run_layout(layout, argv[i])
                            : run_sheet(argc, argv, i, bg, cols, sizes, nsizes);
    IMG_Quit();
    SDL_Quit();
    return rc;
}

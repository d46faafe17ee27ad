"""The word searches: 64 themed puzzles of 8 x 8 letters, their layouts and their letter pictures.

A layout file "ws<N>.txt" holds the cells of every word (two digits a cell), the word lengths
(one digit a word), the title, and then, for the content check, the eight rows of letters and
the words themselves. The letter picture draws the same rows.
"""
import random

# (title, words): more words than a puzzle needs; the placer takes those that fit.
EASY = [
    ('FARM ANIMALS', 'COW PIG HEN GOAT SHEEP DUCK HORSE LAMB'),
    ('COLOURS', 'RED BLUE PINK GREEN BLACK WHITE GOLD GREY'),
    ('FRUIT', 'APPLE PEAR PLUM LIME KIWI MANGO GRAPE FIG'),
    ('PETS', 'CAT DOG FISH RABBIT PARROT HAMSTER MOUSE'),
    ('WEATHER', 'RAIN SNOW WIND SUN FOG HAIL STORM CLOUD'),
    ('THE BODY', 'ARM LEG HAND FOOT NOSE EYE KNEE HEAD'),
    ('SHAPES', 'CIRCLE SQUARE OVAL STAR CUBE CONE HEART'),
    ('IN THE KITCHEN', 'POT PAN CUP FORK SPOON BOWL OVEN JUG'),
    ('THE OCEAN', 'WAVE FISH SHARK WHALE CRAB REEF SHELL SEAL'),
    ('TOYS', 'BALL KITE DOLL YOYO DRUM TEDDY BLOCKS TRAIN'),
    ('CLOTHES', 'HAT COAT SOCK SHIRT SCARF DRESS BOOT GLOVE'),
    ('THE GARDEN', 'ROSE SEED SOIL LAWN PATH SHED HOSE TULIP'),
    ('BREAKFAST', 'EGG TOAST JAM TEA MILK OATS HONEY JUICE'),
    ('SPORTS', 'GOLF SWIM JUDO RUGBY TENNIS DARTS POLO SKI'),
    ('ON THE ROAD', 'CAR BUS VAN TAXI BIKE TRUCK LORRY TRAM'),
    ('FAMILY', 'MUM DAD SON AUNT UNCLE NIECE BABY GRAN'),
    ('BUGS', 'ANT BEE WASP MOTH FLY GNAT FLEA BEETLE'),
    ('MUSIC', 'SONG DRUM BAND NOTE HARP TUNE HORN BELL'),
    ('BIRDS', 'OWL CROW DOVE WREN ROBIN SWAN HAWK GULL'),
    ('AT SCHOOL', 'DESK PEN BOOK MAP RULER CLASS BELL CHALK'),
]

MEDIUM = [
    ('VEGETABLES', 'CARROT ONION LEEK PEAS BEAN CABBAGE POTATO RADISH CELERY'),
    ('JOBS', 'NURSE CHEF PILOT JUDGE BAKER FARMER DOCTOR POLICE TAILOR'),
    ('OUTER SPACE', 'MARS VENUS MOON COMET ORBIT PLANET ROCKET SATURN EARTH'),
    ('DESSERTS', 'CAKE TART PIE FUDGE MOUSSE JELLY SUNDAE TRIFLE WAFFLE'),
    ('THE TOOLBOX', 'SAW DRILL HAMMER WRENCH CHISEL PLIERS LEVEL FILE NAIL'),
    ('INSTRUMENTS', 'PIANO FLUTE CELLO VIOLIN BANJO TUBA ORGAN GUITAR OBOE'),
    ('COUNTRIES', 'CHINA INDIA PERU CHILE EGYPT SPAIN JAPAN KENYA FRANCE'),
    ('TREES', 'OAK ASH ELM PINE BIRCH MAPLE WILLOW CEDAR LARCH'),
    ('THE JUNGLE', 'TIGER SNAKE PARROT MONKEY SLOTH JAGUAR TOUCAN GORILLA VINE'),
    ('FURNITURE', 'SOFA CHAIR TABLE STOOL BED DESK SHELF DRESSER BENCH'),
    ('CAMPING', 'TENT FIRE TORCH STOVE MAP LANTERN COMPASS KETTLE HIKE'),
    ('AT THE BEACH', 'SAND SURF TOWEL BUCKET SPADE PIER SUNHAT DUNE CASTLE'),
    ('WINTER', 'FROST SLEDGE SCARF MITTEN SKATE ICICLE BLIZZARD SNOW'),
    ('THE BAKERY', 'BREAD ROLL BUN SCONE MUFFIN CROISSANT BAGEL FLOUR LOAF'),
    ('THE CASTLE', 'MOAT TOWER KING QUEEN KNIGHT SWORD SHIELD DRAGON GATE'),
    ('FLOWERS', 'DAISY POPPY LILY IRIS ORCHID TULIP LOTUS PANSY VIOLET'),
    ('GEMSTONES', 'RUBY OPAL PEARL JADE TOPAZ AMBER EMERALD GARNET ONYX'),
    ('DINOSAURS', 'FOSSIL BONES RAPTOR CLAW EGG TAIL JURASSIC SKULL HORN'),
    ('THE CIRCUS', 'CLOWN TENT LION JUGGLE RING ACROBAT TRAPEZE MAGIC HOOP'),
    ('THE FARMYARD', 'BARN HAY TRACTOR PLOUGH FIELD STABLE SILO FENCE GATE'),
]

HARD = [
    ('ANCIENT EGYPT', 'NILE TOMB SPHINX MUMMY PHARAOH TEMPLE SCARAB OBELISK PAPYRUS DESERT IBIS ASP'),
    ('THE CASINO', 'POKER DICE CHIPS ROULETTE JACKPOT BET WHEEL SLOTS DEALER ODDS ACE STAKE'),
    ('THE ELEMENTS', 'IRON GOLD NEON ZINC TIN LEAD CARBON SILVER COPPER HELIUM OXYGEN ARGON'),
    ('RIVERS', 'NILE AMAZON RHINE VOLGA INDUS THAMES GANGES SEINE DANUBE TIGRIS ORINOCO PO'),
    ('MOUNTAINS', 'PEAK RIDGE SUMMIT CLIFF SLOPE CRAG VALLEY GLACIER ALPS ANDES TOR SCREE'),
    ('DANCES', 'TANGO WALTZ SALSA RUMBA SAMBA POLKA JIVE DISCO BALLET LIMBO MAMBO REEL'),
    ('SPICES', 'CUMIN CLOVE GINGER PEPPER NUTMEG SAFFRON MACE ANISE CHILLI CASSIA SALT CURRY'),
    ('HERBS', 'MINT SAGE BASIL THYME DILL CHIVES PARSLEY FENNEL SORREL LOVAGE BAY ROSEMARY'),
    ('METALS', 'STEEL BRASS BRONZE CHROME NICKEL COBALT PEWTER TITANIUM IRON TIN ZINC ALLOY'),
    ('NIGHT SKY', 'STAR MOON COMET NEBULA GALAXY ORION METEOR PLANET ORBIT AURORA DIPPER NOVA'),
    ('BOARD GAMES', 'CHESS DRAUGHTS LUDO GO BACKGAMMON DICE PAWN ROOK KNIGHT BISHOP BOARD TOKEN'),
    ('GREEK LETTERS', 'ALPHA BETA GAMMA DELTA OMEGA SIGMA THETA KAPPA LAMBDA ZETA ETA IOTA'),
    ('THE WORKSHOP', 'LATHE VICE CLAMP PLANE SANDER BENCH SCREW BOLT RIVET MALLET GLUE AWL'),
    ('SAILING', 'MAST SAIL HULL KEEL BOW STERN ANCHOR RUDDER DECK CABIN YACHT TILLER'),
    ('THE ORCHESTRA', 'VIOLA CELLO HARP OBOE FLUTE TUBA HORN BASSOON DRUMS CYMBAL BATON SCORE'),
    ('COFFEE', 'LATTE MOCHA BEANS ROAST GRIND CREMA MUG BARISTA ARABICA FILTER CUP FROTH'),
    ('BIRDS OF PREY', 'EAGLE HAWK KITE OWL OSPREY FALCON BUZZARD CONDOR HARRIER TALON BEAK PREY'),
    ('DOG BREEDS', 'PUG BOXER BEAGLE POODLE CORGI HUSKY COLLIE SETTER TERRIER SPANIEL LAB HOUND'),
    ('PASTA', 'PENNE ORZO RAVIOLI LASAGNE GNOCCHI FUSILLI PESTO SAUCE RAGU SPAGHETTI CAPELLI ZITI'),
    ('POETRY', 'RHYME VERSE SONNET HAIKU ODE STANZA METRE LIMERICK BALLAD ELEGY POEM BARD'),
    ('FABRICS', 'SILK WOOL COTTON LINEN DENIM TWEED VELVET SATIN LACE FELT NYLON SUEDE'),
    ('GEOLOGY', 'ROCK LAVA MAGMA QUARTZ GRANITE BASALT SHALE FLINT CHALK SLATE CLAY ORE'),
    ('THE THEATRE', 'STAGE ACTOR SCRIPT CURTAIN SCENE PLAY DRAMA PROPS CAST ENCORE WINGS ACT'),
    ('KNIGHTS', 'ARMOUR LANCE SWORD SHIELD HELMET JOUST SQUIRE HORSE QUEST CASTLE HONOUR DUKE'),
]

DIRECTIONS = {
    1: [(0, 1), (1, 0)],                                             # across and down
    2: [(0, 1), (1, 0), (1, 1), (-1, 1)],                            # and the two diagonals
    3: [(0, 1), (1, 0), (1, 1), (-1, 1), (0, -1), (-1, 0), (-1, -1), (1, -1)],  # and backwards
}
WORDS_PER = {1: 5, 2: 7, 3: 10}
FILL = 'EEEEAAAIIOOUTTNNSSRRLLHDDCMPGBFYWKV'


def place_words(title, words, d, rng):
    need = WORDS_PER[d]
    pool = [w for w in words.split() if 2 <= len(w) <= 8]
    for attempt in range(4000):
        rng.shuffle(pool)
        grid = [[None] * 8 for _ in range(8)]
        chosen = []
        for word in pool:
            if len(chosen) == need:
                break
            spots = []
            for dr, dc in DIRECTIONS[d]:
                for r in range(8):
                    for c in range(8):
                        cells = [(r + dr * i, c + dc * i) for i in range(len(word))]
                        if not all(0 <= a < 8 and 0 <= b < 8 for a, b in cells):
                            continue
                        if any(grid[a][b] not in (None, ch) for (a, b), ch in zip(cells, word)):
                            continue
                        cs = set(cells)
                        # No word's cells may hold another's: the selection test would find
                        # the shorter word before the longer one could be completed.
                        if any(cs <= set(o) or set(o) <= cs for _, o in chosen):
                            continue
                        shared = sum(grid[a][b] is not None for a, b in cells)
                        spots.append((shared, cells))
            if not spots:
                continue
            # Prefer crossings on the hard board, so that ten words fit.
            if d == 3 and rng.random() < 0.6:
                best = max(s for s, _ in spots)
                spots = [s for s in spots if s[0] == best]
            _, cells = rng.choice(spots)
            for (a, b), ch in zip(cells, word):
                grid[a][b] = ch
            chosen.append((word, cells))
        if len(chosen) == need:
            for r in range(8):
                for c in range(8):
                    if grid[r][c] is None:
                        grid[r][c] = rng.choice(FILL)
            return grid, chosen
    raise RuntimeError(f'{title}: the words do not fit')


def layout_text(title, grid, chosen):
    cells = ''.join('%02d' % (8 * a + b + 1) for _, cs in chosen for a, b in cs)
    lengths = ''.join(str(len(w)) for w, _ in chosen)
    rows = [''.join(r) for r in grid]
    return '\n'.join([cells, lengths, title, *rows, ' '.join(w for w, _ in chosen)]) + '\n'


def build(seed=1100):
    out = {}
    for d, name, table in ((1, 'easy', EASY), (2, 'medium', MEDIUM), (3, 'hard', HARD)):
        for n, (title, words) in enumerate(table, start=1):
            rng = random.Random(seed + d * 1000 + n)
            grid, chosen = place_words(title, words, d, rng)
            out[(name, n)] = (layout_text(title, grid, chosen), grid)
    return out


def recipe(puzzles):
    lines = ['# The word-search letter pictures: eight rows of letters on the cells the scene lays over',
             '# them. Written by tools/puzzles/make_content.py; change the generator, not this file.', '',
             'define wsrow r a b c d e f g h',
             '  let y {15 + 54.3 * (r - 1)}',
             '  for k in 1..8',
             "    text {13.5 + 54.3 * (k - 1)} {y + 2} 38 #1C1917 \"{pick(k, '$a', '$b', '$c', '$d', '$e', '$f', '$g', '$h')}\"",
             '  end',
             'end', '']
    for (name, n), (_, grid) in sorted(puzzles.items(), key=lambda kv: ({'easy': 1, 'medium': 2, 'hard': 3}[kv[0][0]], kv[0][1])):
        lines.append(f'picture wordsearch/{name}/ws{n}.png 409 412')
        for r, row in enumerate(grid, start=1):
            lines.append(f'  use wsrow {r} ' + ' '.join(row))
        lines.append('end')
    return '\n'.join(lines) + '\n'

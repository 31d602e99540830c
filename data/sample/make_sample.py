#!/usr/bin/env python3
"""Writes sample.ged: the fictional Ashdown family, made for trying every
section of a relatives report. Deterministic: the same file on every run.

The starting person, Eleanor Ashdown (RIN 1), has descendants three
generations down, a paternal line seven generations up, parents who are
first cousins (so her great-grandparents Edmund Ashdown and Margery Vane are
reached through both parents), a father who married twice (half-siblings),
nieces and nephews three levels down, aunts, uncles, grand-aunts and the
cousins of the first, second and third degree, with removals.

Run from this folder: python3 make_sample.py > sample.ged
"""


class Sequence:
    """A fixed linear congruential generator (no library version drift)."""

    def __init__(self, seed):
        self.state = seed

    def next(self, bound):
        self.state = (self.state * 1103515245 + 12345) % (1 << 31)
        return (self.state >> 8) % bound


random = Sequence(1954)

MALE = ["Thomas", "William", "Henry", "Arthur", "Edmund", "Walter", "Hugh",
        "Robert", "Frederick", "Oliver", "Samuel", "George", "Albert",
        "Jos\u00e9", "Fran\u00e7ois", "Andr\u00e9", "J\u00fcrgen", "Matthias",
        "Peter", "Laurence", "Julian", "Simon", "Rupert", "Miles"]
FEMALE = ["Mary", "Elizabeth", "Alice", "Margaret", "Agnes", "Catherine",
          "Hel\u00e9ne", "Zo\u00eb", "Ir\u00e8ne", "Ang\u00e9lique", "Rose",
          "Harriet", "Florence", "Edith", "Lucy", "Martha", "Beatrice",
          "Clara", "Ingrid", "Sophie", "Judith", "Ada", "Maud", "Nora"]
SURNAMES = ["Brightwell", "Corrie", "Dunmore", "Fairleigh", "Gantry",
            "Hollins", "Kestrel", "Lowther", "M\u00fcller", "Northam",
            "Pennock", "Quarry", "Rowan", "Stanier", "Thorne", "Underhill",
            "Varley", "Whitcombe", "Yarrow", "\u00c5ngstr\u00f6m",
            "Nu\u00f1ez", "Bront\u00eb", "Lef\u00e8vre", "Ostrander"]
TOWNS = [("Elmbridge", "Harrow Vale", "Wessex"),
         ("Saltmarsh", "Harrow Vale", "Wessex"),
         ("Kingsferry", "Ouse Down", "Wessex"),
         ("Brackenholt", "Ouse Down", "Mercia"),
         ("Lindwick", "Fenmoor", "Mercia"),
         ("Ravensgate", "Fenmoor", "Mercia"),
         ("Port Ellery", "Seaward", "Northumbria"),
         ("St. Aldric", "Seaward", "Northumbria")]
COUNTRY = "Albion"
BASE_YEAR = 1930  # Eleanor's birth year; a generation is about 28 years
MONTHS = ["JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP",
          "OCT", "NOV", "DEC"]

people = []
families = []


class Person:
    def __init__(self, given, surname, sex, generation, title="",
                 born=None):
        self.rin = len(people) + 1
        self.given = given
        self.surname = surname
        self.sex = sex
        self.title = title
        self.generation = generation  # 0 = Eleanor, +1 = parents, -1 = children
        self.famc = None
        self.fams = []
        year = born if born is not None else (
            BASE_YEAR - 28 * generation + random.next(9) - 4)
        self.birth = year
        self.birth_place = TOWNS[random.next(len(TOWNS))]
        self.death = None
        if year < 1935 or (year < 1965 and random.next(3) == 0):
            self.death = min(year + 55 + random.next(35), 2024)
        people.append(self)


class Family:
    def __init__(self, husband, wife):
        self.number = len(families) + 1
        self.husband = husband
        self.wife = wife
        self.children = []
        for spouse in (husband, wife):
            if spouse is not None:
                spouse.fams.append(self)
        families.append(self)

    def child(self, given, sex, surname=None, title="", born=None):
        generation = (self.husband or self.wife).generation - 1
        name = surname or (self.husband.surname if self.husband
                           else self.wife.surname)
        person = Person(given, name, sex, generation, title, born)
        person.famc = self
        self.children.append(person)
        return person


def given_name(sex):
    names = MALE if sex == "M" else FEMALE
    first = names[random.next(len(names))]
    if random.next(3) == 0:
        second = names[random.next(len(names))]
        if second != first:
            return first + " " + second
    return first


def spouse_for(person, surname=None):
    sex = "F" if person.sex == "M" else "M"
    other = Person(given_name(sex),
                   surname or SURNAMES[random.next(len(SURNAMES))], sex,
                   person.generation)
    return Family(person, other) if person.sex == "M" else Family(other, person)


def descend(person, depth, branching=2):
    """Marries `person` and gives it `branching` children, down `depth`
    generations (each later generation has one child fewer, at least one)."""
    if depth <= 0:
        return
    family = spouse_for(person)
    for _ in range(branching):
        sex = "M" if random.next(2) else "F"
        child = family.child(given_name(sex), sex)
        descend(child, depth - 1, max(1, branching - 1) if depth > 2 else 1)


# Eleanor first, so that she is RIN 1.
eleanor = Person("Eleanor Mary", "Ashdown", "F", 0, born=BASE_YEAR)

# The paternal line, seven generations up: line[k] is the ancestor k
# generations above Eleanor, with his wife.
line = [None]
for k in range(1, 8):
    line.append(Person(MALE[k * 3 % len(MALE)], "Ashdown", "M", k,
                       title="Sr" if k == 2 else ""))
line[1].given = "Walter"
wives = [None]
for k in range(1, 8):
    surname = "Vane" if k == 3 else SURNAMES[(k * 5) % len(SURNAMES)]
    wives.append(Person(FEMALE[(k * 7) % len(FEMALE)], surname, "F", k))
wives[3].given = "Margery"
line[3].given = "Edmund"
line[2].given = "Walter"
ancestral = [None]
for k in range(1, 8):
    ancestral.append(Family(line[k], wives[k]))
for k in range(1, 7):
    line[k].famc = ancestral[k + 1]
    ancestral[k + 1].children.append(line[k])

# The cousin marriage: Eleanor's mother Clara Kestrel is the granddaughter of
# Edmund and Margery through their daughter Alice, so Walter and Clara are
# first cousins.
alice = ancestral[3].child("Alice", "F")
kestrel = Person("Hugh", "Kestrel", "M", 2)
alice_family = Family(kestrel, alice)
clara = alice_family.child("Clara", "F")
kestrel_parents = Family(Person("Robert", "Kestrel", "M", 3),
                         Person("Agnes", "Lowther", "F", 3))
kestrel.famc = kestrel_parents
kestrel_parents.children.append(kestrel)
kestrel_grandparents = Family(Person("Samuel", "Kestrel", "M", 4),
                              Person("Ada", "Pennock", "F", 4))
kestrel_parents.husband.famc = kestrel_grandparents
kestrel_grandparents.children.append(kestrel_parents.husband)
parents = Family(line[1], clara)
line[1].title = "Jr"
eleanor.famc = parents
parents.children.append(eleanor)

# Full siblings, and their lines three generations down.
for given, sex in (("Thomas", "M"), ("Lucy", "F")):
    sibling = parents.child(given, sex)
    descend(sibling, 3, 2)
# Walter married again after Clara died: half-siblings.
clara.death = BASE_YEAR + 6
second = Family(line[1], Person("Ingrid", "\u00c5ngstr\u00f6m", "F", 1))
for given, sex in (("Rupert", "M"), ("Judith", "F")):
    half = second.child(given, sex, born=BASE_YEAR + 9 + random.next(5))
    descend(half, 2, 2)

# Aunts and uncles (and the cousins below them), grand-aunts, great-grand-
# aunts and further: extra children of each ancestral couple.
extra = {2: 2, 3: 1, 4: 2, 5: 1, 6: 1, 7: 1}
depth = {2: 3, 3: 4, 4: 5, 5: 3, 6: 2, 7: 2}
for k in range(2, 8):
    for i in range(extra[k]):
        sex = "F" if i % 2 == 0 else "M"
        relative = ancestral[k].child(given_name(sex), sex)
        descend(relative, depth[k], 2 if k <= 4 else 1)
# Alice's other child: Clara's brother, Eleanor's maternal uncle.
uncle = alice_family.child("Miles", "M")
descend(uncle, 2, 2)

# Eleanor's own family, down to great-grandchildren.
husband = Person("Laurence", "Whitcombe", "M", 0)
own = Family(husband, eleanor)
for given, sex in (("Oliver", "M"), ("Harriet", "F"), ("Simon", "M")):
    child = own.child(given, sex)
    descend(child, 2, 2)

# A few that show particular cases.
Person("", "Ashdown", "M", 6)  # no given name; a parentless, unmarried entry
unlinked = Person("Nora", "Pennock", "F", 1)  # no links at all
deleted = Person("Deleted", "Record", "D", 1)
dr = Person("Julian", "Thorne", "M", 1, title="Dr.")
Family(dr, Person("Maud", "Brightwell", "F", 1))


def date(year, day_month=True):
    if day_month:
        return "%d %s %d" % (1 + random.next(28), MONTHS[random.next(12)], year)
    return "ABT %d" % year


def place(town):
    return ", ".join(list(town) + [COUNTRY])


def write():
    out = ["0 HEAD", "1 SOUR ORVANT_SAMPLE", "1 GEDC", "2 VERS 5.5.1",
           "2 FORM LINEAGE-LINKED", "1 CHAR UTF-8"]
    for person in people:
        out.append("0 @I%d@ INDI" % person.rin)
        name = "%s /%s/" % (person.given, person.surname)
        if person.title:
            name += " " + person.title
        out.append("1 NAME " + name.strip())
        out.append("1 SEX " + person.sex)
        out.append("1 BIRT")
        out.append("2 DATE " + date(person.birth, random.next(4) != 0))
        out.append("2 PLAC " + place(person.birth_place))
        if person.death:
            out.append("1 DEAT")
            out.append("2 DATE " + date(person.death, random.next(3) != 0))
            out.append("1 BURI")
            out.append("2 PLAC " + place(person.birth_place))
        if person.famc:
            out.append("1 FAMC @F%d@" % person.famc.number)
        for family in person.fams:
            out.append("1 FAMS @F%d@" % family.number)
    for family in families:
        out.append("0 @F%d@ FAM" % family.number)
        if family.husband:
            out.append("1 HUSB @I%d@" % family.husband.rin)
        if family.wife:
            out.append("1 WIFE @I%d@" % family.wife.rin)
        for child in family.children:
            out.append("1 CHIL @I%d@" % child.rin)
    out.append("0 TRLR")
    return "\n".join(out) + "\n"


if __name__ == "__main__":
    import sys
    sys.stdout.write(write())
    sys.stderr.write("%d persons, %d families\n" % (len(people), len(families)))
    def first(test):
        return next(p for p in people if test(p))

    def descends_from(person, ancestor):
        family = person.famc
        while family is not None:
            if ancestor in (family.husband, family.wife):
                return True
            parent = family.husband if family.husband and family.husband.famc else family.wife
            family = parent.famc if parent else None
        return False

    great_grand_aunt = ancestral[4].children[-1]
    for label, person in (
            ("Eleanor", eleanor), ("Walter (father)", line[1]),
            ("Clara (mother)", clara),
            ("Edmund (reached twice)", line[3]),
            ("top of the line", line[7]),
            ("Rupert (half-brother)", first(lambda p: p.given == "Rupert")),
            ("Thomas (brother)", first(lambda p: p.given == "Thomas")),
            ("great-grand-uncle", great_grand_aunt),
            ("third cousin", first(lambda p: p.generation == 0 and
                                   descends_from(p, great_grand_aunt))),
            ("great-grandchild", first(lambda p: p.generation == -3 and
                                       descends_from(p, eleanor))),
            ("no given name", first(lambda p: p.given == "")),
            ("no links", unlinked), ("deleted", deleted), ("Dr.", dr)):
        sys.stderr.write("%-24s RIN %d %s /%s/ %s\n" % (
            label, person.rin, person.given, person.surname, person.title))

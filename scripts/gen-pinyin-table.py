#!/usr/bin/env python3
"""Generates framework/io/PinyinTable.cpp, the reading table of ConvertHzToPz_Gb2312.

Source: the Unihan readings shipped by Debian's unicode-data package
(/usr/share/unicode/Unihan_Readings.txt[.bz2] or Unihan.zip). Every Mandarin
reading of every BMP character counts (kMandarin, kHanyuPinyin, kHanyuPinlu,
kXHC1983, kTGHZ2013), tone marks removed. A character goes into the row of each
of its toneless readings; rows keep the fixed syllable list below, so readings
without a row (Leng, Te, Reng, Niang, Ei, Hm, ...) are dropped. Characters of a
row are in code point order.

Spelling: the first letter is capitalised; u with diaeresis is written "v"
(Lv, Nv) except in lue/nue, written "Lue"/"Nue"; nue also fills the "Nve" row,
the other spelling of the same reading.

Usage: gen-pinyin-table.py [UNIHAN_SOURCE] [OUTPUT_CPP]
"""
import bz2
import io
import os
import re
import sys
import unicodedata
import zipfile

SYLLABLES = """
A Ai An Ang Ao Ba Bai Ban Bang Bao Be Bei Ben Beng Bi Bia Bian Biao Bie Bin Bing Bo Bu Ca Cai Can Cang Cao
Ce Cen Ceng Ceok Ceom Ceon Ceor Cha Chai Chan Chang Chao Che Chen Cheng Chi Chong Chou Chu Chua Chuai Chuan
Chuang Chui Chun Chuo Ci Cis Cong Cou Cu Cuan Cui Cun Cuo Da Dai Dan Dang Dao De Dei Dem Den Deng Di Dia Dian
Diao Die Dim Ding Diu Dong Dou Du Duan Dui Dul Dun Duo E En Eng Eo Eol Eom Eos Er Fa Fan Fang Fei Fen Feng Fo
Fou Fu Ga Gad Gai Gan Gang Gao Ge Gei Gen Geng Gib Go Gong Gou Gu Gua Guai Guan Guang Gui Gun Guo Ha Hai Hal
Han Hang Hao He Hei Hen Heng Ho Hol Hong Hou Hu Hua Huai Huan Huang Hui Hun Huo Hwa I Ji Jia Jian Jiang Jiao
Jie Jin Jing Jiong Jiu Jou Ju Juan Jue Jun Ka Kai Kal Kan Kang Kao Ke Kei Ken Keng Ki Kong Kos Kou Ku Kua Kuai
Kuan Kuang Kui Kun Kuo Kweok Kwi La Lai Lan Lang Lao Le Lei Li Lia Lian Liang Liao Lie Lin Ling Liu Lo Long
Lou Lu Luan Lue Lun Luo Lv M Ma Mai Man Mang Mao Me Mei Men Meng Meo Mi Mian Miao Mie Min Ming Miu Mo Mou Mu
Myeo Myeon Myeong N Na Nai Nan Nang Nao Ne Nei Nem Nen Neng Neus Ng Ngag Ngai Ngam Ni Nian Niao Nie Nin Ning
Niu Nong Nou Nu Nuan Nue Nun Nung Nuo Nv Nve O Oes Ol On Ou Pa Pai Pak Pan Pang Pao Pei Pen Peng Peol Phas
Phdeng Phoi Phos Pi Pian Piao Pie Pin Ping Po Pou Ppun Pu Q Qi Qia Qian Qiang Qiao Qie Qin Qing Qiong Qiu Qu
Quan Que Qun Ra Ram Ran Rang Rao Re Ren Ri Rong Rou Ru Rua Ruan Rui Run Ruo Sa Saeng Sai Sal San Sang Sao Se
Sed Sei Sen Seng Seo Seon Sha Shai Shan Shang Shao She Shen Sheng Shi Shou Shu Shua Shuai Shuan Shuang Shui
Shun Shuo Shw Si So Sol Song Sou Su Suan Sui Sun Suo Ta Tae Tai Tan Tang Tao Teng Ti Tian Tiao Tie Ting Tol
Ton Tong Tou Tu Tuan Tui Tun Tuo Uu Wa Wai Wan Wang Wei Wen Weng Wie Wo Wu Xi Xia Xian Xiang Xiao Xie Xin Xing
Xiong Xiu Xu Xuan Xue Xun Ya Yan Yang Yao Ye Yi Yin Ying Yo Yong You Yu Yuan Yue Yun Za Zad Zai Zan Zang Zao
Ze Zei Zen Zeng Zha Zhai Zhan Zhang Zhao Zhe Zhen Zheng Zhi Zhong Zhou Zhu Zhua Zhuai Zhuan Zhuang Zhui Zhun
Zhuo Zi Zo Zong Zou Zu Zuan Zui Zun Zuo
""".split()

READING_FIELDS = ("kMandarin", "kHanyuPinyin", "kHanyuPinlu", "kXHC1983", "kTGHZ2013")
# Row spellings of the readings with u-diaeresis whose row is not the plain "v" form.
SPELLINGS = {"lve": ["Lue"], "nve": ["Nue", "Nve"]}
CHARS_PER_LINE = 40
DEFAULT_SOURCES = [
    "/usr/share/unicode/Unihan_Readings.txt",
    "/usr/share/unicode/Unihan_Readings.txt.bz2",
    "/usr/share/unicode/Unihan.zip",
]


def open_readings(path):
    if path.endswith(".bz2"):
        return io.TextIOWrapper(bz2.open(path), encoding="utf-8")
    if path.endswith(".zip"):
        archive = zipfile.ZipFile(path)
        return io.TextIOWrapper(archive.open("Unihan_Readings.txt"), encoding="utf-8")
    return open(path, encoding="utf-8")


def field_readings(field, value):
    if field == "kMandarin":
        return value.split()
    if field == "kHanyuPinlu":
        return [re.sub(r"\(\d+\)$", "", item) for item in value.split()]
    # kHanyuPinyin, kXHC1983, kTGHZ2013: "location[,location]:reading[,reading]" items
    return [r for item in value.split() for r in item.split(":", 1)[1].split(",")]


def row_spellings(reading):
    text = unicodedata.normalize("NFD", reading.lower()).replace("u\u0308", "v")
    plain = "".join(c for c in text if not unicodedata.combining(c))
    return SPELLINGS.get(plain, [plain.capitalize()])


def read_table(path):
    unicode_version = "unknown"
    rows = {s: set() for s in SYLLABLES}
    with open_readings(path) as lines:
        for line in lines:
            if line.startswith("# Unicode version:"):
                unicode_version = line.split(":", 1)[1].strip()
            if line.startswith("#") or not line.strip():
                continue
            code, field, value = line.rstrip("\n").split("\t")
            cp = int(code[2:], 16)
            if field not in READING_FIELDS or cp > 0xFFFF:
                continue
            for reading in field_readings(field, value):
                for spelling in row_spellings(reading):
                    if spelling in rows:
                        rows[spelling].add(cp)
    return unicode_version, [(s, "".join(chr(c) for c in sorted(rows[s]))) for s in SYLLABLES]


def emit(table, unicode_version, out):
    out.write("// Generated by scripts/gen-pinyin-table.py from the Unihan readings of Unicode %s;\n"
              "// run the script again instead of editing this file.\n" % unicode_version)
    out.write('#include "framework/io/PinyinTable.h"\n\nnamespace TesselFramework {\n\n')
    out.write("// clang-format off\nconst std::array<PinyinRow, PinyinRowCount> Allhz{{\n")
    for syllable, chars in table:
        chunks = [chars[i:i + CHARS_PER_LINE] for i in range(0, len(chars), CHARS_PER_LINE)] or [""]
        out.write('    {"%s",\n' % syllable)
        out.write("\n".join('     "%s"' % c for c in chunks))
        out.write("},\n")
    out.write("}};\n// clang-format on\n\n}  // namespace TesselFramework\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    source = sys.argv[1] if len(sys.argv) > 1 else next((p for p in DEFAULT_SOURCES if os.path.exists(p)), None)
    target = sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, "..", "framework", "io", "PinyinTable.cpp")
    if source is None:
        sys.exit("no Unihan readings found; install unicode-data or pass the file")
    assert len(SYLLABLES) == 475 and SYLLABLES == sorted(SYLLABLES)
    unicode_version, table = read_table(source)
    with open(target, "w", encoding="utf-8", newline="\n") as out:
        emit(table, unicode_version, out)

    gb_hanzi = [bytes([lead, trail]).decode("gb2312") for lead in range(0xB0, 0xF8) for trail in range(0xA1, 0xFF)
                if not (lead == 0xD7 and trail >= 0xFA)]
    listed = set("".join(chars for _, chars in table))
    missing = [h for h in gb_hanzi if h not in listed]
    print("%d rows, %d characters, %d distinct, %d empty rows; %d of %d GB2312 hanzi listed, missing: %s"
          % (len(table), sum(len(c) for _, c in table), len(listed), sum(1 for _, c in table if not c),
             len(gb_hanzi) - len(missing), len(gb_hanzi), "".join(missing)))


if __name__ == "__main__":
    main()

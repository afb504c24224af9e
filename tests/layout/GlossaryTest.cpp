// The glossary (docs/GLOSSARY.md) keeps up with the tree: every pinyin word in a file name under
// src/ has its row, and every file a row names is there.

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Every syllable of Mandarin in pinyin, tones left out.
const char* const kSyllables =
    "a ai an ang ao ba bai ban bang bao bei ben beng bi bian biao bie bin bing bo bu ca cai can cang cao "
    "ce cen ceng cha chai chan chang chao che chen cheng chi chong chou chu chua chuai chuan chuang chui "
    "chun chuo ci cong cou cu cuan cui cun cuo da dai dan dang dao de dei den deng di dian diao die ding "
    "diu dong dou du duan dui dun duo e ei en eng er fa fan fang fei fen feng fo fou fu ga gai gan gang "
    "gao ge gei gen geng gong gou gu gua guai guan guang gui gun guo ha hai han hang hao he hei hen heng "
    "hong hou hu hua huai huan huang hui hun huo ji jia jian jiang jiao jie jin jing jiong jiu ju juan "
    "jue jun ka kai kan kang kao ke kei ken keng kong kou ku kua kuai kuan kuang kui kun kuo la lai lan "
    "lang lao le lei leng li lia lian liang liao lie lin ling liu long lou lu luan lun luo lv lve ma mai "
    "man mang mao me mei men meng mi mian miao mie min ming miu mo mou mu na nai nan nang nao ne nei nen "
    "neng ni nian niang niao nie nin ning niu nong nou nu nuan nuo nv nve o ou pa pai pan pang pao pei "
    "pen peng pi pian piao pie pin ping po pou pu qi qia qian qiang qiao qie qin qing qiong qiu qu quan "
    "que qun ran rang rao re ren reng ri rong rou ru rua ruan rui run ruo sa sai san sang sao se sen seng "
    "sha shai shan shang shao she shei shen sheng shi shou shu shua shuai shuan shuang shui shun shuo si "
    "song sou su suan sui sun suo ta tai tan tang tao te teng ti tian tiao tie ting tong tou tu tuan tui "
    "tun tuo wa wai wan wang wei wen weng wo wu xi xia xian xiang xiao xie xin xing xiong xiu xu xuan xue "
    "xun ya yan yang yao ye yi yin ying yo yong you yu yuan yue yun za zai zan zang zao ze zei zen zeng "
    "zha zhai zhan zhang zhao zhe zhei zhen zheng zhi zhong zhou zhu zhua zhuai zhuan zhuang zhui zhun "
    "zhuo zi zong zou zu zuan zui zun zuo ";

// English words of our names that spell like pinyin syllables.
const std::set<std::string> kEnglishLookAlikes = {"base", "cache", "data", "emoji", "game", "guide", "language", "name", "rule", "size"};

// Takes its text by value, so callers keep their own capitals: the runs are reported as spelled in
// the file name, and only the lookups use lower case.
std::string lower(std::string text) {
    // The unsigned char parameter matters, since std::tolower is undefined for a negative char,
    // which a byte of UTF-8 text can be.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Tries every split instead of taking the longest syllable first, so an early choice that leads
// nowhere can't hide a good split. Case doesn't matter.
bool isPinyin(const std::string& token) {
    // Built once, on the first call. The stream splits on white space, so each line of kSyllables
    // has to end in a space or its last syllable would merge with the first of the next line.
    static const std::set<std::string> syllables = [] {
        std::istringstream in(kSyllables);
        return std::set<std::string>(std::istream_iterator<std::string>(in), std::istream_iterator<std::string>());
    }();
    const std::string word = lower(token);
    // Has to come before the split: "name" would pass as na + me and "data" as da + ta.
    if (kEnglishLookAlikes.count(word)) return false;
    // Whether the word splits into syllables: reachable[k] holds when its first k letters do.
    std::vector<bool> reachable(word.size() + 1, false);
    reachable[0] = true;
    // Six letters is the longest syllable, as in "zhuang". For "baixing", "ba" and "bai" mark 2
    // and 3, and "xing" from 3 marks 7, the whole word.
    for (std::size_t k = 0; k < word.size(); ++k)
        for (std::size_t length = 1; reachable[k] && length <= 6 && k + length <= word.size(); ++length)
            if (syllables.count(word.substr(k, length))) reachable[k + length] = true;
    return reachable[word.size()];
}

// The pinyin words of a name, each as the run of its capitalised parts ("UIManYiDu" -> {Man, Yi,
// Du}). Prefixes in capitals (HX, UI, VO) and English parts end a run.
std::vector<std::vector<std::string>> pinyinRuns(const std::string& name) {
    // The lookahead gives the last capital back to the word it starts: "HXXiaoEr" yields HX, Xiao,
    // Er rather than HXX. Characters that no branch matches, such as "_", are passed over and
    // don't end a run.
    static const std::regex part("[A-Z]+(?![a-z])|[A-Z]?[a-z]+|[0-9]+");
    // Starts with one empty run so that back() is valid from the first token on.
    std::vector<std::vector<std::string>> runs(1);
    for (std::sregex_iterator it(name.begin(), name.end(), part), end; it != end; ++it) {
        const std::string token = it->str();
        const bool capitals = std::all_of(token.begin(), token.end(), [](unsigned char c) { return std::isupper(c); });
        // A new run is opened only when the last one holds something, so several English parts in
        // a row leave a single empty run at most, and it can only be the last. Digits end a run
        // too, as they are no syllable.
        if (!capitals && isPinyin(token)) runs.back().push_back(token);
        else if (!runs.back().empty()) runs.emplace_back();
    }
    // A name without pinyin therefore gives no runs at all, not one empty run.
    if (runs.back().empty()) runs.pop_back();
    return runs;
}

// Whether the run is one word of the glossary or several side by side ("LiangCang" + "Li").
bool covered(const std::vector<std::string>& run, const std::set<std::string>& words) {
    // Works like isPinyin, but over the parts of the run: reachable[k] holds when the first k
    // parts are made of glossary words.
    std::vector<bool> reachable(run.size() + 1, false);
    reachable[0] = true;
    for (std::size_t k = 0; k < run.size(); ++k) {
        std::string word;
        // The word grows by one part each turn. With "liangcang" and "li" known, Liang + Cang
        // marks 2, then Li from there marks 3.
        for (std::size_t j = k; reachable[k] && j < run.size(); ++j)
            if (words.count(lower(word += run[j]))) reachable[j + 1] = true;
    }
    return reachable[run.size()];
}

std::string joined(const std::vector<std::string>& run) {
    std::string word;
    for (const std::string& part : run) word += part;
    return word;
}

struct Glossary {
    std::set<std::string> words;   // the first cell of every row, lower case, without `, … and spaces
    std::vector<std::string> paths; // the paths the rows name
};

// A file that can't be opened gives an empty glossary and no error, so the tests assert that it
// holds something before they rely on it.
Glossary readGlossary(const fs::path& file) {
    Glossary glossary;
    std::ifstream in(file);
    // Group 1 is the path without its backticks. Only paths that start with one of these folders
    // and a slash count; other quoted text is ignored.
    static const std::regex path("`((src|res|engine|desktop|tests|docs)/[^`]*)`");
    for (std::string line; std::getline(in, line);) {
        // Skips prose, the header row and separators written as "|---".
        if (line.rfind("| ", 0) != 0 || line.rfind("| word ", 0) == 0) continue;
        std::string first = line.substr(2, line.find(" |", 1) - 2);
        std::istringstream cells(first);
        // One cell can hold several spellings separated by commas, and each becomes a word of its
        // own.
        for (std::string word; std::getline(cells, word, ',');) {
            std::string clean;
            for (char c : word)
                if (std::isalnum(static_cast<unsigned char>(c))) clean += c;
            // A part with no letters or digits adds no word, so a table without real rows still
            // leaves the set empty.
            if (!clean.empty()) glossary.words.insert(lower(clean));
        }
        // Searches the whole row, so a path counts in whichever cell it stands.
        for (std::sregex_iterator it(line.begin(), line.end(), path), end; it != end; ++it)
            glossary.paths.push_back((*it)[1]);
    }
    return glossary;
}

// Whether a glossary path names something of the tree: a file, a folder, or files matching its *s.
bool inTree(const std::string& path) {
    const fs::path root(PELMORA_SOURCE_DIR);
    if (path.find('*') == std::string::npos) return fs::exists(root / path);
    std::string expression;
    // A * stays within one folder: "src/a*.h" becomes "src/a[^/]*\.h", which matches "src/ab.h"
    // but not "src/a/b.h". Characters other than * and . go into the expression unchanged.
    for (char c : path) expression += c == '*' ? std::string("[^/]*") : c == '.' ? std::string("\\.") : std::string(1, c);
    const std::regex pattern(expression);
    // Walks only the path's top folder. The iterator throws if that folder doesn't exist.
    const fs::path top = root / path.substr(0, path.find('/'));
    for (const auto& entry : fs::recursive_directory_iterator(top))
        if (std::regex_match(fs::relative(entry.path(), root).generic_string(), pattern)) return true;
    return false;
}

TEST(Glossary, FindsThePinyinWordsOfAName) {
    const struct {
        const char* name;
        std::vector<std::string> words;
    } cases[] = {
        {"HXBaixing", {"Baixing"}},
        {"UIManYiDu", {"ManYiDu"}},
        {"HXXiaoEr", {"XiaoEr"}},
        {"UIDaoJuCangKuLi", {"DaoJuCangKuLi"}},
        {"HXJuqingNpc", {"Juqing"}},
        {"HXGameDataCalendar", {}},
        {"UTStatementCache", {}},
        {"eDirection", {"e"}},
        {"HXJuQingPackBase", {"JuQing"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> words;
        for (const auto& run : pinyinRuns(c.name)) words.push_back(joined(run));
        EXPECT_EQ(words, c.words) << c.name;
    }
    const std::set<std::string> glossary = {"liangcang", "li", "daoju"};
    EXPECT_TRUE(covered({"Liang", "Cang", "Li"}, glossary));
    EXPECT_TRUE(covered({"Dao", "Ju"}, glossary));
    // Dao + Ju is known, but neither Cang nor CangKu is, so the end of the run is never reached.
    EXPECT_FALSE(covered({"Dao", "Ju", "Cang", "Ku"}, glossary));
}

TEST(Glossary, HasARowForEveryPinyinWordOfTheFileNamesUnderSrc) {
    const Glossary glossary = readGlossary(fs::path(PELMORA_SOURCE_DIR) / "docs" / "GLOSSARY.md");
    ASSERT_FALSE(glossary.words.empty()) << "docs/GLOSSARY.md has no rows";
    // A set, because directory order is unspecified; the report comes out sorted and each finding
    // appears once.
    std::set<std::string> missing;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(PELMORA_SOURCE_DIR) / "src")) {
        if (!entry.is_regular_file()) continue;
        // Only the file's stem is split, so neither extensions nor folder names need a row.
        for (const auto& run : pinyinRuns(entry.path().stem().string()))
            if (!covered(run, glossary.words)) missing.insert(joined(run) + " (" + entry.path().filename().string() + ")");
    }
    std::string list;
    for (const std::string& word : missing) list += "\n  " + word;
    EXPECT_TRUE(missing.empty()) << "docs/GLOSSARY.md has no row for:" << list;
}

TEST(Glossary, EveryPlaceItNamesIsInTheTree) {
    const Glossary glossary = readGlossary(fs::path(PELMORA_SOURCE_DIR) / "docs" / "GLOSSARY.md");
    ASSERT_FALSE(glossary.paths.empty());
    // EXPECT rather than ASSERT, so one run reports every stale path.
    for (const std::string& path : glossary.paths) EXPECT_TRUE(inTree(path)) << path << " is not in the tree";
}

} // namespace

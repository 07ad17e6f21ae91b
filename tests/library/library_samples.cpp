#include "library_samples.h"

#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace orv::test {

std::string Golden(std::string_view name)
{
    const std::string path = std::string(ORV_TEST_DATA_DIR) + "/" + std::string(name) + ".hex";
    std::ifstream in(path);
    if (!in) {
        throw std::runtime_error("cannot open " + path);
    }
    std::string bytes;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string word;
        while (words >> word) {
            if (word.size() != 2 || !std::isxdigit(static_cast<unsigned char>(word[0])) ||
                !std::isxdigit(static_cast<unsigned char>(word[1]))) {
                throw std::runtime_error(path + ": not a hex byte: " + word);
            }
            bytes.push_back(static_cast<char>(std::stoi(word, nullptr, 16)));
        }
    }
    return bytes;
}

std::string GoldenLibrary()
{
    return Golden("header") + Golden("record_a") + Golden("record_b") + Golden("record_c");
}

LibraryRecord RecordA()
{
    LibraryRecord r;
    r.BackColor = 0x8000000F;
    r.Enabled = true;
    r.MousePointer = 2;
    r.AutoRedraw = false;
    r.LedHeight = 20;
    r.LedWidth = 12;
    r.LedSeparation = -2;
    r.MouseControl = true;
    r.Orientation = 1;
    r.Direction = 0;
    r.PosX = 3;
    r.PosY = 4;
    r.SizeMode = 2;
    r.ValueMode = 1;
    r.Value = 5;
    r.BorderWidth = 6;
    r.BorderColor = 0x00112233;
    r.BorderLight = 0x00FFFFFF;
    r.BorderShadow = 0x80000010;
    r.InLineStyle = 1;
    r.OutLineStyle = 2;
    r.OutLineWidth = 7;
    r.InLineWidth = 8;
    r.LedNum = 2;
    r.LedStyleIDs = {0, 0};
    r.StyleNum = 1;
    r.Styles = {{0x0000FF00, 0x00004000, 2, 0}};
    r.CaptionNum = 0;
    r.FontNum = 1;
    r.Fonts = {{true, false, u"Arial", 10, false, true, 700}};
    r.Description = u"A";
    return r;
}

LibraryRecord RecordB()
{
    LibraryRecord r;
    r.BackColor = 0;
    r.Enabled = false;
    r.MousePointer = 0;
    r.AutoRedraw = true;
    r.LedHeight = 10;
    r.LedWidth = 30;
    r.LedSeparation = 0;
    r.MouseControl = false;
    r.Orientation = 0;
    r.Direction = 1;
    r.PosX = 1;
    r.PosY = 1;
    r.SizeMode = 0;
    r.ValueMode = 0;
    r.Value = 1;
    r.BorderWidth = 1;
    r.BorderColor = 0x8000000F;
    r.BorderLight = 0x00FFFFFF;
    r.BorderShadow = 0x80000010;
    r.InLineStyle = 2;
    r.OutLineStyle = 2;
    r.OutLineWidth = 1;
    r.InLineWidth = 1;
    r.LedNum = 3;
    r.LedStyleIDs = {0, 1, 1};
    r.StyleNum = 2;
    r.Styles = {{0x000000FF, 0, 0, 0}, {0, 0, 1, 3}};
    r.CaptionNum = 2;
    r.Captions = {{u"0", 0, 0.5, 0x00FFFFFF, 0.25}, {u"高", 1, -0.125, 0x000000FF, 1.5}};
    r.FontNum = 2;
    r.Fonts = {{false, true, u"Arial", 12, true, false, 400},
               {true, false, u"宋体", 9, false, false, 700}};
    r.Notes = u"L1\r\nL2";
    r.Description = u"红灯";
    return r;
}

LibraryRecord RecordC()
{
    LibraryRecord r;
    r.BackColor = 0x8000000F;
    r.Enabled = true;
    r.AutoRedraw = true;
    r.LedHeight = 20;
    r.LedWidth = 20;
    r.LedSeparation = 10;
    r.MouseControl = true;
    r.PosX = 1;
    r.PosY = 1;
    r.SizeMode = 1;
    r.BorderWidth = 1;
    r.BorderColor = 0x8000000F;
    r.BorderLight = 0x00FFFFFF;
    r.BorderShadow = 0x80000010;
    r.InLineStyle = 2;
    r.OutLineStyle = 2;
    r.OutLineWidth = 1;
    r.InLineWidth = 1;
    r.LedNum = 1;
    r.LedStyleIDs = {0};
    r.StyleNum = 1;
    r.Styles = {{0x000000FF, 0, 0, 0}};
    r.FontNum = 1;
    r.Fonts = {{false, false, u"Arial", 8, false, false, 400}};
    r.Description = u"C";
    return r;
}

}  // namespace orv::test

/*
 * Turns a page template into a finished HTML page. Generate fills the variable table first, then
 * Expand cuts the text into tokens and ProcessToken writes them with "$" names replaced and the
 * arithmetic inside tags worked out. A stack of conditions, changed by the "ca:" tags, decides
 * whether a token is written at all. Expressions pass through Scan, ToPostfix and Evaluate in that
 * order; a failure on the way travels as NaN and ends up as 0 in the page. The read position,
 * output and condition stack are members, so an engine expands one page at a time.
 */
#include "theme/pages/PageTemplateEngine.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <sys/stat.h>

#include "app/core/Utilities.h"
#include "platform/core/Utf8.h"
#include "platform/core/AtomicFile.h"
#include "theme/pages/PublishedPage.h"
#include "theme/model/TemplatePaths.h"
#include "theme/model/ThemeTemplateItemBackground.h"
#include "theme/model/ThemeTemplateManager.h"

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool StartsWithAt(const std::string& text, std::size_t pos, const char* prefix)
{
    // pos may equal the length of the text, which gives false for a prefix that is not empty, but
    // it must not lie beyond it, or compare throws.
    return text.compare(pos, std::char_traits<char>::length(prefix), prefix) == 0;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to)
{
    if (from.empty())
        return;
    // The result is built in one pass from left to right and inserted text is not searched again,
    // so a value that contains its own name cannot loop.
    std::string out;
    std::size_t start = 0;
    for (std::size_t found; (found = text.find(from, start)) != std::string::npos;) {
        out.append(text, start, found - start);
        out += to;
        start = found + from.size();
    }
    // A match moves start by at least one character, so 0 means that nothing was found and the
    // text can stay as it is.
    if (start == 0)
        return;
    out.append(text, start, std::string::npos);
    text.swap(out);
}

// The page's title: the output file name without folder and extension.
std::string TitleFromPath(const std::string& path)
{
    std::size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // Only the last dot counts: "web/My.Trip.html" gives "My.Trip".
    std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// The first background item of the template (a colour's hex digits, or an image), as a CSS
// background value; an image is the copy the parameter file takes into the resource folder.
std::string PageBackground(const CThemeTemplateItem& item, const std::string& resourceFolder)
{
    // An item with children is treated as a container: its own value is ignored, and the first
    // usable background found depth first wins.
    if (item.GetChildCount() > 0) {
        for (int i = 0; i < item.GetChildCount(); ++i) {
            const CThemeTemplateItem* child = item.GetChild(i);
            std::string found = child ? PageBackground(*child, resourceFolder) : std::string();
            if (!found.empty())
                return found;
        }
        return {};
    }
    if (item.GetCategory() != 70)
        return {};
    const std::string value = item.GetValueText();
    // One to eight hex digits are taken as a colour, before any look at the disk. More than six
    // keep the last six and fewer are filled with zeros on the left: "80FF0000" gives "#FF0000"
    // and "FF" gives "#0000FF".
    if (!value.empty() && value.size() <= 8 && value.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos) {
        const std::string rgb = value.size() > 6 ? value.substr(value.size() - 6) : value;
        return "#" + std::string(6 - rgb.size(), '0') + rgb;
    }
    if (IsRegularFile(value) && HasExtensionIn(value, CThemeTemplateItemBackground::GetImageExtensions()))
        return "url(\"" + resourceFolder + "/" + EncodeUrlPart(FileNameOf(value)) + "\") center / cover fixed";
    return {};
}

// Expression evaluation over a postfix list; doubles all the way, as the page language wants.
enum class Op { Number, Add, Subtract, Multiply, Divide, IntCast, FloatCast, Open, Close };

struct Item {
    Op op;
    double value = 0;
};

// Casts bind tighter than the arithmetic: "int 7/2*2" casts the 7 and gives 7, while "int(7/2)*2"
// casts 3.5 to 3 and gives 6. Parentheses get 0 and are handled by ToPostfix itself.
int Precedence(Op op)
{
    switch (op) {
    case Op::Add:
    case Op::Subtract: return 1;
    case Op::Multiply:
    case Op::Divide: return 2;
    case Op::IntCast:
    case Op::FloatCast: return 3;
    default: return 0;
    }
}

bool IsCast(Op op)
{
    return op == Op::IntCast || op == Op::FloatCast;
}

// Splits the expression into items; false on a character the language does not know.
bool Scan(const std::string& text, std::vector<Item>& items)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++i;
        } else if (c == '+' || c == '-' || c == '*' || c == '/' || c == '(' || c == ')') {
            // The position of c in ops is the index into kinds, so both must keep the same order.
            static const std::string ops = "+-*/()";
            static const Op kinds[] = {Op::Add, Op::Subtract, Op::Multiply, Op::Divide, Op::Open, Op::Close};
            items.push_back({kinds[ops.find(c)]});
            ++i;
        } else if (c == 'i' || c == 'I') {
            // The first letter alone selects the cast; "int" is then passed over as three
            // characters and "float" as five. The min keeps i within a text that ends sooner.
            items.push_back({Op::IntCast});
            i += std::min<std::size_t>(3, text.size() - i);
        } else if (c == 'f' || c == 'F') {
            items.push_back({Op::FloatCast});
            i += std::min<std::size_t>(5, text.size() - i);
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            std::size_t end = i;
            while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.'))
                ++end;
            // The number is the longest decimal prefix of the run ("1.2.3" reads 1.2); from_chars
            // reads it the same under every locale.
            std::size_t numberEnd = text.find('.', i);
            if (numberEnd == std::string::npos || numberEnd >= end)
                numberEnd = end;
            else
                numberEnd = std::min(
                    end, text.find('.', numberEnd + 1) == std::string::npos ? end : text.find('.', numberEnd + 1));
            double value = 0;
            std::from_chars(text.data() + i, text.data() + numberEnd, value, std::chars_format::fixed);
            items.push_back({Op::Number, value});
            // Moves past the whole run and not just the part that was read, so the tail of "1.2.3"
            // does not become a second number.
            i = end;
        } else {
            return false;
        }
    }
    return true;
}

// Shunting-yard into postfix; false on unbalanced parentheses.
bool ToPostfix(const std::vector<Item>& items, std::vector<Item>& postfix)
{
    std::vector<Item> stack;
    for (const Item& item : items) {
        switch (item.op) {
        case Op::Number: postfix.push_back(item); break;
        // A cast stands before its operand, so like an opening parenthesis it waits on the stack
        // and takes nothing off it.
        case Op::IntCast:
        case Op::FloatCast:
        case Op::Open: stack.push_back(item); break;
        case Op::Close:
            while (!stack.empty() && stack.back().op != Op::Open) {
                postfix.push_back(stack.back());
                stack.pop_back();
            }
            if (stack.empty())
                return false;
            stack.pop_back();
            break;
        default:
            // Taking off operators of equal rank as well makes them group from the left: "8-3-2"
            // becomes 8 3 - 2 - and gives 3, not 7.
            while (!stack.empty() && stack.back().op != Op::Open &&
                   Precedence(stack.back().op) >= Precedence(item.op)) {
                postfix.push_back(stack.back());
                stack.pop_back();
            }
            stack.push_back(item);
            break;
        }
    }
    while (!stack.empty()) {
        if (stack.back().op == Op::Open)
            return false;
        postfix.push_back(stack.back());
        stack.pop_back();
    }
    return true;
}

// NaN when the postfix list does not make one value.
double Evaluate(const std::vector<Item>& postfix)
{
    const double invalid = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> stack;
    for (const Item& item : postfix) {
        if (item.op == Op::Number) {
            stack.push_back(item.value);
            continue;
        }
        if (IsCast(item.op)) {
            if (stack.empty())
                return invalid;
            // A float cast needs an operand but changes nothing, as the values are doubles
            // already. The int cast cuts toward zero, so -2.7 becomes -2.
            if (item.op == Op::IntCast)
                stack.back() = std::trunc(stack.back());
            continue;
        }
        // Plus and minus are handled with two operands only: "0-5" gives -5, while "-5" finds a
        // single value here and gives NaN.
        if (stack.size() < 2)
            return invalid;
        const double right = stack.back();
        stack.pop_back();
        double& left = stack.back();
        switch (item.op) {
        case Op::Add: left += right; break;
        case Op::Subtract: left -= right; break;
        case Op::Multiply: left *= right; break;
        case Op::Divide:
            // Written as 0 like any result that is not finite, without dividing by zero.
            left = right == 0 ? invalid : left / right;
            break;
        default: return invalid;
        }
    }
    // An empty list, or numbers without an operator between them as in "1 2", does not leave
    // exactly one value.
    return stack.size() == 1 ? stack.back() : invalid;
}

// The low 32 bits of the value truncated toward zero, as a signed number. fmod is exact, so
// this is also right for values no 64-bit integer can hold.
std::int32_t LowWord(double value)
{
    // The value must be finite. 4294967297 gives 1, 3000000000 gives -1294967296, and -1 is lifted
    // to 4294967295, which reads as -1 again. The lift is needed because converting a negative
    // double to an unsigned type is undefined.
    double wrapped = std::fmod(std::trunc(value), 4294967296.0);
    if (wrapped < 0)
        wrapped += 4294967296.0;
    const auto bits = static_cast<std::uint32_t>(wrapped);
    return static_cast<std::int32_t>(bits);
}

} // namespace

CPageTemplateEngine::CPageTemplateEngine(const CThemeTemplateManager& manager, PageTemplateSettings settings)
    : m_manager(manager), m_settings(std::move(settings))
{
}

void CPageTemplateEngine::SetPageVariables(const std::string& outputPath, int mode)
{
    const CThemeTemplateItem_Root& root = m_manager.GetRoot();
    // An empty value has a meaning: the name vanishes from the page and a condition on it counts
    // as not set. The names set here are assigned again on each call, so no value of theirs stays
    // from an earlier page.
    m_variables["Kez_Footer"] = "";
    // Texts from settings and the album are text in the page, never markup.
    m_variables["Copyright"] = EscapeHtml(m_settings.copyright);
    m_variables["Encoding"] = "UTF-8";
    m_variables["ResourcePath"] = "res";
    m_variables["StylePath"] = "res/styles.css";
    m_variables["CreatorSite"] = EscapeHtml(m_settings.creator_site);
    m_variables["SponsorSite"] = EscapeHtml(m_settings.sponsor_site);
    m_variables["Creator"] = "Quorbis";
    m_variables["AlbumTitle"] =
        EscapeHtml(m_settings.album_title.empty() ? TitleFromPath(outputPath) : m_settings.album_title);
    m_variables["PageBackground"] = PageBackground(root, root.GetOutputResFolder());
    m_variables["PROGRAM_LOG"] = "";
    if (root.GetWebAlbum()) {
        m_variables["MovieWidth"] = "100%";
        m_variables["MovieHeight"] = "100%";
    } else {
        m_variables["MovieWidth"] = std::to_string(root.GetMovieWidth());
        m_variables["MovieHeight"] = std::to_string(root.GetMovieHeight());
    }
    std::string movie = root.GetOutputSwfName().empty() ? root.GetSwfFile() : root.GetOutputSwfName();
    if (mode == 1) {
        // Drops four characters, the length of ".swf", before encoding. The size test keeps a
        // shorter name from wrapping the unsigned subtraction; such a name becomes empty.
        movie.resize(movie.size() >= 4 ? movie.size() - 4 : 0);
        movie = Base64Encode(movie) + ".swf";
    } else {
        // Names may hold '#', '?', '%', blanks and any letter: the address must still name them.
        movie = EncodeUrlPart(movie);
    }
    m_variables["MainSWF"] = movie + "?xml_path=" + EncodeUrlPart(root.GetXmlConfigFile());
}

// False means a missing template, mode 1 without a temporary folder, or a failed write. True does
// not prove that a page was written, because an existing template that cannot be read also returns
// true.
bool CPageTemplateEngine::Generate(const std::string& templatePath, const std::string& outputPath, int mode)
{
    struct stat status;
    if (::stat(templatePath.c_str(), &status) != 0)
        return false;
    SetPageVariables(outputPath, mode);

    // Something that exists but is no readable file gives no page.
    std::ifstream in(templatePath, std::ios::binary);
    if (!S_ISREG(status.st_mode) || !in)
        return true;
    std::ostringstream content;
    // An empty template sets the fail bit of content, not of in, so it still goes on as an empty
    // text.
    content << in.rdbuf();
    if (in.bad())
        return true;

    // Templates were written in a single-byte code page; UTF-8 ones pass unchanged.
    std::string page = Expand(ToUtf8FromUtf8OrLatin1(content.str()));
    if (m_settings.with_player && mode != 1)
        page = AddPlayerToPage(page);
    // Without this test the page would land in the working directory. The name is appended
    // directly, so temp_folder has to end with a slash; outputPath then serves only as the source
    // of a missing album title.
    if (mode == 1 && m_settings.temp_folder.empty())
        return false;
    const std::string target = mode == 1 ? m_settings.temp_folder + "fs_aux.html" : outputPath;
    return WriteFileAtomically(target, page.data(), page.size());
}

std::string CPageTemplateEngine::Expand(const std::string& templateText)
{
    m_text = templateText;
    m_pos = 0;
    m_output.clear();
    // The bottom entry stands for text outside any condition. ProcessConditionTag does not pop it,
    // so back() stays valid even when a template has too many closing tags.
    m_conditions.assign(1, true);
    // The loop ends because each path through NextToken moves m_pos by at least one character.
    // NextToken in turn relies on m_pos being inside the text.
    while (m_pos < m_text.size())
        ProcessToken(NextToken());
    m_text.clear();
    return std::move(m_output);
}

CPageTemplateEngine::Token CPageTemplateEngine::NextToken()
{
    const std::size_t start = m_pos;
    const std::size_t size = m_text.size();

    if (IsBlank(m_text[m_pos])) {
        while (m_pos < size && IsBlank(m_text[m_pos]))
            ++m_pos;
        return {TokenKind::Text, m_text.substr(start, m_pos - start)};
    }

    if (m_text[m_pos] != '<') {
        while (m_pos < size && m_text[m_pos] != '<') {
            // A parenthesis is passed over up to the first closing one, so the less-than sign in a
            // script's "if (a < b)" does not start a tag. Without a closing one, the rest of the
            // page becomes text.
            if (m_text[m_pos] == '(') {
                std::size_t close = m_text.find(')', m_pos + 1);
                m_pos = close == std::string::npos ? size : close + 1;
            } else {
                ++m_pos;
            }
        }
        return {TokenKind::Text, m_text.substr(start, m_pos - start)};
    }

    // Tested before the tags, so conditions and expressions inside a comment are not acted on; "$"
    // names in it are still replaced. An unclosed comment runs to the end of the page.
    if (StartsWithAt(m_text, m_pos, "<!--")) {
        std::size_t end = m_text.find("-->", m_pos + 4);
        m_pos = end == std::string::npos ? size : end + 3;
        return {TokenKind::Comment, m_text.substr(start, m_pos - start)};
    }

    TokenKind kind = TokenKind::Tag;
    // A percent sign after the bracket opens a code block, but with an equals sign behind it the
    // token stays a Tag, the only kind whose expressions are evaluated.
    if (StartsWithAt(m_text, m_pos + 1, "ca:") || StartsWithAt(m_text, m_pos + 1, "/ca"))
        kind = TokenKind::ConditionTag;
    else if (m_pos + 1 < size && m_text[m_pos + 1] == '%' && (m_pos + 2 >= size || m_text[m_pos + 2] != '='))
        kind = TokenKind::CodeBlock;

    ++m_pos;
    while (m_pos < size) {
        const char c = m_text[m_pos];
        // A quoted value is jumped as a whole, so a closing bracket inside it does not end the
        // tag. A quote without a partner takes in the rest of the page.
        if (c == '"') {
            std::size_t close = m_text.find('"', m_pos + 1);
            m_pos = close == std::string::npos ? size : close + 1;
            continue;
        }
        ++m_pos;
        // m_pos is already past c, so m_pos - 2 is the character before it: a code block ends only
        // at a bracket that follows a percent sign.
        if (c == '>' && (kind != TokenKind::CodeBlock || m_text[m_pos - 2] == '%'))
            break;
    }
    return {kind, m_text.substr(start, m_pos - start)};
}

void CPageTemplateEngine::ProcessConditionTag(const std::string& tag)
{
    if (tag.find("<ca:if") != std::string::npos) {
        std::string name;
        std::size_t quote = tag.find('"');
        if (quote != std::string::npos) {
            for (std::size_t i = quote + 2; i < tag.size() && std::isalpha(static_cast<unsigned char>(tag[i])); ++i)
                name += tag[i];
        }
        auto found = name.empty() ? m_variables.end() : m_variables.find(name);
        const bool set = found != m_variables.end() && !found->second.empty();
        // Joined with the enclosing condition, so an inner "if" cannot bring text back inside a
        // part that is left out.
        m_conditions.push_back(m_conditions.back() && set);
    } else if (tag.find("</ca:if>") != std::string::npos) {
        if (m_conditions.size() > 1) {
            m_lastClosedCondition = m_conditions.back();
            m_conditions.pop_back();
        }
    } else if (tag.find("<ca:else>") != std::string::npos) {
        // The "else" comes after its "if" has been closed, so it uses the result saved at that
        // close. In a part that is left out the saved result is false too, and only the enclosing
        // condition keeps the "else" text out.
        m_conditions.push_back(!m_lastClosedCondition && m_conditions.back());
    } else if (tag.find("</ca:else>") != std::string::npos) {
        if (m_conditions.size() > 1)
            m_conditions.pop_back();
    }
}

void CPageTemplateEngine::ProcessToken(const Token& token)
{
    // Handled before the test of the current condition: tags inside a part that is left out must
    // still push and pop, or the stack would lose its balance.
    if (token.kind == TokenKind::ConditionTag) {
        ProcessConditionTag(token.text);
        return;
    }
    if (!m_conditions.back())
        return;
    // A code block is not run; one blank takes its place, so the text on its two sides does not
    // join up.
    if (token.kind == TokenKind::CodeBlock) {
        m_output += ' ';
        return;
    }
    std::string text = ReplaceVariables(token.text, true);
    if (token.kind == TokenKind::Tag)
        text = EvaluateTagExpressions(std::move(text));
    m_output += text;
}

std::string CPageTemplateEngine::ReplaceVariables(std::string text, bool withDollar) const
{
    if (withDollar && text.find('$') == std::string::npos)
        return text;
    // Longer names first, so "$CreatorSite" is not read as "$Creator" followed by "Site".
    std::vector<const std::pair<const std::string, std::string>*> ordered;
    for (const auto& variable : m_variables)
        ordered.push_back(&variable);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](auto* a, auto* b) { return a->first.size() > b->first.size(); });
    // The variables are applied one after another to the whole text, so a value that itself holds
    // a "$" name from later in the order is expanded as well.
    for (const auto* variable : ordered)
        ReplaceAll(text, (withDollar ? "$" : "") + variable->first, variable->second);
    return text;
}

std::string CPageTemplateEngine::EvaluateTagExpressions(std::string tag) const
{
    // Each round replaces every copy of the first expression with a plain number, so the loop runs
    // out of expressions. One without its closing mark stays in the tag as written.
    for (;;) {
        const std::size_t open = tag.find("<%=");
        if (open == std::string::npos)
            return tag;
        const std::size_t close = tag.find(";%>", open + 3);
        if (close == std::string::npos)
            return tag;
        const std::string expression = tag.substr(open, close + 3 - open);
        ReplaceAll(tag, expression, EvaluateExpression(expression));
    }
}

std::string CPageTemplateEngine::EvaluateExpression(const std::string& expression) const
{
    // Names stand without "$" in here. With MovieWidth 641, "(int)(MovieWidth*0.5)" becomes
    // "int(641*0.5)", then 320.5, and is written as 320.
    std::string text = ReplaceVariables(expression, false);
    std::size_t first = text.find_first_not_of("<%=");
    text.erase(0, first == std::string::npos ? text.size() : first);
    std::size_t last = text.find_last_not_of(";%>");
    text.erase(last == std::string::npos ? 0 : last + 1);
    // Left in its own parentheses, the cast would go to the postfix list ahead of its operand, and
    // "(int)2.5" would come out as 0.
    ReplaceAll(text, "(int)", "int");
    ReplaceAll(text, "(float)", "float");

    std::vector<Item> items, postfix;
    double value = std::numeric_limits<double>::quiet_NaN();
    // A web album sets MovieWidth to "100%", so in "MovieWidth/2" Scan stops at the percent sign
    // and 0 is written.
    if (Scan(text, items) && ToPostfix(items, postfix))
        value = Evaluate(postfix);
    return std::to_string(std::isfinite(value) ? LowWord(value) : 0);
}

/*
 * Drives the generated parser over one SQL statement and makes the nodes its grammar actions ask
 * for. Parse hands the UTF-8 statement to the lexer and runs yyparse, whose actions call back into
 * the Build methods of the same object. Nodes are registered with the builder as they are made,
 * and a null result tells the action that memory ran out. Errors that reach yyerror are only
 * recorded while yyparse runs, and Parse turns the record into an exception after freeing the
 * scanner's buffers. Interval precisions out of range and nested return escapes throw at once
 * instead.
 */
#include "SQLEngine/Parser/PSAbstractParseTreeBuilder.h"

#include <cstring>
#include <new>

#include "PSParseTreeGrammar.h"
#include "RUR/IConnection.h"
#include "SQLEngine/Parser/PSFlagParseNode.h"
#include "SQLEngine/Parser/PSIdentifierParseNode.h"
#include "SQLEngine/Parser/PSIntervalDataTypeParseNode.h"
#include "SQLEngine/Parser/PSIntervalLiteralParseNode.h"
#include "SQLEngine/Parser/PSLexer.h"
#include "SQLEngine/Parser/PSLimitChecker.h"
#include "SQLEngine/Parser/PSLiteralParseNode.h"
#include "SQLEngine/Parser/PSNodeIterator.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/Parser/PSNullParseNode.h"
#include "SQLEngine/Parser/PSParameterParseNode.h"
#include "SQLEngine/Parser/PSParseSubTreeBuilder.h"
#include "SQLEngine/Parser/PSParserException.h"
#include "SQLEngine/Parser/PSParserLogicException.h"
#include "SQLEngine/Parser/PSScalarOrAggrFnParseNode.h"
#include "Support/IMessageSource.h"
#include "Support/LocalizableDiagnostic.h"
#include "Support/NumberConverter.h"
#include "Support/SharedPtr.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    using namespace Vireo::SQLEngine;

    // The mark put behind the failing token of a statement in the message.
    const char* const ERROR_MARKER = "<<< ??? >>>";

    // The number of a parameter that stands for an omitted argument.
    const vireo_uint16 DEFAULT_PARAMETER_INDEX = 0xFFFF;

    // Precision defaults and bounds of interval data types and literals.
    const vireo_uint32 DATA_TYPE_DEFAULT_LEADING_PRECISION = 9;
    // Also given to interval types without a seconds field, since the data type node takes a
    // fractional precision in every case.
    const vireo_uint32 DATA_TYPE_DEFAULT_FRACTIONAL_PRECISION = 9;
    const vireo_uint32 LITERAL_DEFAULT_LEADING_PRECISION = 2;
    const vireo_uint32 LITERAL_DEFAULT_FRACTIONAL_PRECISION = 6;
    // Upper bound of both precisions. The leading one must also be at least 1, while a fractional
    // precision of 0 is accepted.
    const vireo_uint32 MAX_INTERVAL_PRECISION = 9;

    // Makes a node with in_make and registers it; null when memory runs out
    // (Add has then destroyed the node).
    template <typename Make>
    PSParseNode* MakeRegistered(PSAbstractParseTreeBuilder& io_builder, Make in_make)
    {
        // Only std::bad_alloc becomes null; any other exception from in_make or Add goes on to the
        // caller.
        try
        {
            PSParseNode* node = in_make();
            io_builder.Add(node);
            return node;
        }
        catch (const std::bad_alloc&)
        {
            return nullptr;
        }
    }

    vireo_wstring FromUTF8(const char* in_text)
    {
        return vireo_wstring(in_text, VIREO_NTS, ENC_UTF8);
    }

    // A range test, so it holds only while the interval literal enumerators stay contiguous, with
    // YEAR first and SECOND last.
    bool IsIntervalLiteralType(PSLiteralType in_type)
    {
        return (in_type >= PS_LITERAL_INTERVAL_YEAR) && (in_type <= PS_LITERAL_INTERVAL_SECOND);
    }

    // For these four types alone BuildIntervalLiteralNode reads a fractional precision; for the
    // others it stays 0.
    bool IsIntervalLiteralTypeWithSecondsField(PSLiteralType in_type)
    {
        return (PS_LITERAL_INTERVAL_DAY_TO_SECOND == in_type) ||
               (PS_LITERAL_INTERVAL_HOUR_TO_SECOND == in_type) ||
               (PS_LITERAL_INTERVAL_MINUTE_TO_SECOND == in_type) ||
               (PS_LITERAL_INTERVAL_SECOND == in_type);
    }

    // The counterpart for data types, which use a separate enumeration. It decides whether a cast
    // gets a fractional precision parameter.
    bool IsIntervalDataTypeWithSecondsField(PSIntervalDataType in_type)
    {
        return (PS_INTERVAL_DAY_TO_SECOND == in_type) || (PS_INTERVAL_HOUR_TO_SECOND == in_type) ||
               (PS_INTERVAL_MINUTE_TO_SECOND == in_type) || (PS_INTERVAL_SECOND == in_type);
    }

    // The statement with the error mark at byte in_position - 1, clamped to
    // the statement and moved back to the first byte of a character it would
    // split. Decoded as UTF-8, whatever the application encoding.
    vireo_wstring MarkStatement(const std::string& in_statement, vireo_int32 in_position)
    {
        // Positions count from 1. For "SELECT x" and position 8 the offset is 7 and the mark goes
        // in before the x; a position of 1 or less puts it at the very front.
        size_t offset = 0;
        if (in_position > 1)
        {
            offset = static_cast<size_t>(in_position) - 1;
        }
        if (offset > in_statement.size())
        {
            // insert throws std::out_of_range for an offset beyond the end, so a position too far
            // right marks the end instead.
            offset = in_statement.size();
        }
        // UTF-8 continuation bytes have the bit form 10xxxxxx, which the mask 0xC0 reduces to
        // 0x80. In the two bytes C3 A9 of one character, offset 1 moves back to 0. At the end of
        // the statement there is nothing to split, so the loop is not entered.
        while ((offset > 0) && (offset < in_statement.size()) &&
               (0x80 == (static_cast<unsigned char>(in_statement[offset]) & 0xC0)))
        {
            --offset;
        }
        std::string marked(in_statement);
        marked.insert(offset, ERROR_MARKER);
        return vireo_wstring::CreateFromUTF8(marked);
    }
}

namespace Vireo
{
namespace SQLEngine
{
    // The limit checker is kept by address and must outlive the builder. The length checked is
    // that of the wide statement, not of the UTF-8 copy in m_statement, which has more bytes when
    // the text is not plain ASCII.
    PSAbstractParseTreeBuilder::PSAbstractParseTreeBuilder(RUR::IConnection& in_connection,
                                                           PSLimitChecker& in_limitChecker,
                                                           const vireo_wstring& in_statement) :
        m_root(nullptr),
        m_connection(in_connection),
        m_lexer(new PSLexer()),
        m_limitChecker(&in_limitChecker),
        m_statement(in_statement.GetAsAnsiString(ENC_UTF8)),
        m_nextParamIndex(1),
        m_outOfMemory(false)
    {
        // Before anything is scanned.
        m_limitChecker->CheckMaxStatementLen(static_cast<vireo_uint32>(in_statement.GetLength()));
    }

    PSAbstractParseTreeBuilder::~PSAbstractParseTreeBuilder()
    {
        // The buffers, the record, the statement and, last, the lexer go with
        // their members.
    }

    // Runs the parser and reports a failure only by exception. The three tests after yyparse go
    // from the most specific cause to the least: memory, a recorded error, then a bare failure
    // code.
    void PSAbstractParseTreeBuilder::Parse()
    {
        // Whatever the lexer throws while it takes the statement leaves here as one logic
        // exception.
        try
        {
            m_lexer->SetStringToParse(m_statement);
        }
        catch (...)
        {
            VIREO_THROW(PSParserLogicException(vireo_wstring(L"LexerScannerInitFail")));
        }
        // Numbering starts again at 1 for each run; otherwise the parameters of a second run would
        // continue from the first.
        m_nextParamIndex = 1;
        m_outOfMemory = false;
        const int result = yyparse(this);

        // Freed before any of the throws below, so a failed parse releases its buffers as well.
        // Nodes are built from wide strings converted from this text and do not need the buffers
        // any longer.
        for (char* buffer : m_utf8Buffers)
        {
            CStringDeleter::Free(buffer);
        }
        m_utf8Buffers.clear();

        // Tested first: when memory runs out while an error is being recorded, the record may be
        // missing or incomplete.
        if (m_outOfMemory)
        {
            VIREO_THROW_BAD_ALLOC();
        }
        if (m_errorData.m_hasError)
        {
            ThrowRecordedError();
        }
        // yyparse failed although neither yyerror nor OnOOM left a trace of the cause.
        if (0 != result)
        {
            VIREO_THROW(PSParserLogicException(vireo_wstring(L"UknownParsingFailure")));
        }
    }

    // A record with its own message key is thrown under that key with its own parameters. Without
    // one, the key is ParsingFailure and the parameters are the message text and the marked
    // statement, in that order.
    void PSAbstractParseTreeBuilder::ThrowRecordedError()
    {
        vireo_wstring key(L"ParsingFailure");
        std::vector<vireo_wstring> params;
        if (!m_errorData.m_errorMsgKey.IsEmpty())
        {
            key = m_errorData.m_errorMsgKey;
            params = m_errorData.m_msgParams;
        }
        else
        {
            params.push_back(m_errorData.m_message);
            params.push_back(MarkStatement(m_statement, m_errorData.m_errorPosition));
        }
        // Only a record with its own key can come without parameters, since the default case has
        // just added two.
        if (params.empty())
        {
            VIREO_THROW(PSParserException(m_errorData, key));
        }
        VIREO_THROW(PSParserException(m_errorData, key, params));
    }

    // The node belongs to the builder's collection, not to the caller, and has no children yet.
    // Null means that memory ran out.
    PSParseNode* PSAbstractParseTreeBuilder::BuildNonTerminalNode(PSNonTerminalType in_type)
    {
        return MakeRegistered(*this, [in_type]() { return new PSNonTerminalParseNode(in_type); });
    }

    PSParseNode* PSAbstractParseTreeBuilder::BuildIdentifierNode(const char* in_identifier,
                                                                 bool in_isQuoted)
    {
        VIREO_ASSERT(in_identifier);
        // The text is converted inside the lambda, so a std::bad_alloc thrown there also ends in
        // null.
        return MakeRegistered(*this, [in_identifier, in_isQuoted]() {
            return new PSIdentifierParseNode(FromUTF8(in_identifier), in_isQuoted);
        });
    }

    PSParseNode* PSAbstractParseTreeBuilder::BuildParameterNode()
    {
        const vireo_uint16 index = m_nextParamIndex;
        PSParseNode* node =
            MakeRegistered(*this, [index]() { return new PSParameterParseNode(index, false); });
        // The number moves on only when the node exists, so a failed attempt leaves no gap. Two
        // parameters in a statement get 1 and 2.
        if (nullptr != node)
        {
            ++m_nextParamIndex;
        }
        return node;
    }

    // For a number the caller has chosen. m_nextParamIndex stays as it is, so the sequence of the
    // other overload is not disturbed.
    PSParseNode* PSAbstractParseTreeBuilder::BuildParameterNode(vireo_uint16 in_index)
    {
        return MakeRegistered(*this,
                              [in_index]() { return new PSParameterParseNode(in_index, false); });
    }

    // Takes no number from the sequence: a real parameter that follows an omitted argument gets
    // the number it would have had without it. The argument true sets the node apart from numbered
    // parameters.
    PSParseNode* PSAbstractParseTreeBuilder::BuildDefaultParameterNode()
    {
        return MakeRegistered(
            *this, []() { return new PSParameterParseNode(DEFAULT_PARAMETER_INDEX, true); });
    }

    // The text is stored as given. A quoted string keeps its quotes, which is why
    // BuildIntervalLiteralNode and PSGrammarActions::NativeText cut them off later.
    PSParseNode* PSAbstractParseTreeBuilder::BuildLiteralNode(const char* in_literal,
                                                              PSLiteralType in_type)
    {
        VIREO_ASSERT(in_literal);
        return MakeRegistered(*this, [in_literal, in_type]() {
            return new PSLiteralParseNode(FromUTF8(in_literal), in_type);
        });
    }

    PSParseNode* PSAbstractParseTreeBuilder::BuildScalarOrAggrFnNode(const char* in_name)
    {
        VIREO_ASSERT(in_name);
        return MakeRegistered(
            *this, [in_name]() { return new PSScalarOrAggrFnParseNode(FromUTF8(in_name)); });
    }

    PSParseNode* PSAbstractParseTreeBuilder::BuildFlagNode(PSNonTerminalType in_type,
                                                           PSFlagValue in_value)
    {
        return MakeRegistered(
            *this, [in_type, in_value]() { return new PSFlagParseNode(in_type, in_value); });
    }

    // A null node fills the place of an absent part so that its siblings keep their indexes. It is
    // not the same as a null pointer, which means failure.
    PSParseNode* PSAbstractParseTreeBuilder::BuildNullNode()
    {
        return MakeRegistered(*this, []() { return new PSNullParseNode(); });
    }

    // Gives a data type node with the interval node as child 0. A precision node that is null or
    // not a literal selects the default of 9. A leading precision of 0 or 10 throws, and so does a
    // fractional one of 10, while a fractional 0 passes.
    PSParseNode* PSAbstractParseTreeBuilder::BuildIntervalDataTypeNode(
        PSIntervalDataType in_type, PSParseNode* in_leadingPrecisionNode,
        PSParseNode* in_fractionalPrecisionNode)
    {
        // Registered from the start, so the builder still owns this node when a range error below
        // throws.
        PSParseNode* dataType = BuildNonTerminalNode(PS_NT_DATA_TYPE);
        if (nullptr == dataType)
        {
            return nullptr;
        }
        const vireo_uint32 leading =
            ConvertLiteralNodeToUInt32(in_leadingPrecisionNode, DATA_TYPE_DEFAULT_LEADING_PRECISION);
        if ((leading < 1) || (leading > MAX_INTERVAL_PRECISION))
        {
            VIREO_THROW(PSParserException(m_errorData, vireo_wstring(L"LeadingPrecisionRangeError")));
        }
        const vireo_uint32 fractional = ConvertLiteralNodeToUInt32(
            in_fractionalPrecisionNode, DATA_TYPE_DEFAULT_FRACTIONAL_PRECISION);
        // The value is unsigned and 0 is allowed, so the upper bound is the only one to test.
        if (fractional > MAX_INTERVAL_PRECISION)
        {
            VIREO_THROW(
                PSParserException(m_errorData, vireo_wstring(L"FractionalPrecisionRangeError")));
        }
        PSParseNode* interval = MakeRegistered(*this, [in_type, leading, fractional]() {
            return new PSIntervalDataTypeParseNode(in_type, leading, fractional);
        });
        if (nullptr == interval)
        {
            return nullptr;
        }
        // Brings a failed AddChild to the same null result as a failed Build call.
        try
        {
            dataType->AddChild(interval);
        }
        catch (const std::bad_alloc&)
        {
            return nullptr;
        }
        return dataType;
    }

    // in_valueNode carries the text with its quotes. A minus sign and ' 5 ' give the text -5, with
    // a leading precision of 2 unless one was written.
    PSParseNode* PSAbstractParseTreeBuilder::BuildIntervalLiteralNode(
        PSLiteralType in_literalType, PSParseNode* in_signNode, PSParseNode* in_valueNode,
        PSParseNode* in_leadingPrecisionNode, PSParseNode* in_fractionalSecondsPrecisionNode)
    {
        VIREO_ASSERT(IsIntervalLiteralType(in_literalType));
        VIREO_ASSERT(!in_fractionalSecondsPrecisionNode ||
                     IsIntervalLiteralTypeWithSecondsField(in_literalType));
        VIREO_ASSERT(in_valueNode);

        vireo_wstring text(in_valueNode->ToString());
        // Text of fewer than two characters cannot hold both quotes; it is passed on unchanged and
        // without the sign.
        if (text.GetLength() > 1)
        {
            // The value without its quotes, and the sign in front.
            text = text.Substr(1, text.GetLength() - 2);
            // Trimmed before the sign goes in front, so no blank is left between the sign and the
            // first digit.
            text.Trim();
            // A sign node that is not a literal, such as a null node, adds nothing.
            if ((nullptr != in_signNode) && (PS_DT_LITERAL == in_signNode->GetDataType()))
            {
                text = in_signNode->ToString() + text;
            }
        }
        const vireo_uint32 leading =
            ConvertLiteralNodeToUInt32(in_leadingPrecisionNode, LITERAL_DEFAULT_LEADING_PRECISION);
        if ((leading < 1) || (leading > MAX_INTERVAL_PRECISION))
        {
            VIREO_THROW(PSParserException(m_errorData, vireo_wstring(L"LeadingPrecisionRangeError")));
        }
        // Stays 0 for types without a seconds field; the default of 6 applies only where such a
        // field exists.
        vireo_uint32 fractional = 0;
        if (IsIntervalLiteralTypeWithSecondsField(in_literalType))
        {
            fractional = ConvertLiteralNodeToUInt32(in_fractionalSecondsPrecisionNode,
                                                    LITERAL_DEFAULT_FRACTIONAL_PRECISION);
            if (fractional > MAX_INTERVAL_PRECISION)
            {
                VIREO_THROW(PSParserException(m_errorData,
                                              vireo_wstring(L"FractionalPrecisionRangeError")));
            }
        }
        // The lambda runs before this method returns, so text may be captured by reference. The
        // casts to 8 bits lose nothing, since both precisions are at most 9 here.
        return MakeRegistered(*this, [in_literalType, &text, leading, fractional]() {
            return new PSIntervalLiteralParseNode(in_literalType, text,
                                                  static_cast<vireo_uint8>(leading),
                                                  static_cast<vireo_uint8>(fractional));
        });
    }

    // Parses the quoted query as a statement of its own and joins its tree to the column names:
    // child 0 is the name list, child 1 the root of the query. Null means that memory ran out or
    // that the inner parse gave no root.
    PSParseNode* PSAbstractParseTreeBuilder::BuildReturnEscapeNode(PSParseNode* in_columnNameListNode,
                                                                   PSParseNode* in_DMLQuery)
    {
        VIREO_ASSERT(in_columnNameListNode);
        VIREO_ASSERT(in_columnNameListNode->GetNonTerminalType() == PS_NT_COLUMN_NAME_LIST);
        VIREO_ASSERT(in_DMLQuery);
        if (IsNested())
        {
            // Return escapes do not nest.
            VIREO_THROW(PSParserException(m_errorData, vireo_wstring(L"ParsingFailure")));
        }
        // Node building reports lack of memory by null, but the string copy, the inner parse and
        // AddChild may throw it. Both ways end in null.
        try
        {
            PSParseNode* returnEscape = BuildNonTerminalNode(PS_NT_RETURN_ESCAPE);
            if (nullptr == returnEscape)
            {
                return nullptr;
            }
            // The scanner has already made each doubled quote inside one.
            const vireo_wstring& quoted = in_DMLQuery->ToString();
            VIREO_ASSERT((quoted.GetLength() >= 2) && ('\'' == quoted.CharAt(0)) &&
                         ('\'' == quoted.CharAt(quoted.GetLength() - 1)));
            // For 'ab' the length is 4 and Substr(1, 2) gives ab. Two quotes alone give an empty
            // statement to the inner builder.
            const vireo_wstring inner = quoted.Substr(1, quoted.GetLength() - 2);

            PSParseNode* innerRoot = nullptr;
            {
                // Counted apart, from 0; destroyed on every way out.
                PSLimitChecker innerChecker(*m_limitChecker);
                // Declared after innerChecker and so destroyed before it, which keeps the checker
                // alive as long as the builder uses it.
                PSParseSubTreeBuilder innerBuilder(*this, innerChecker, inner);
                innerRoot = innerBuilder.BuildParseTree();
            }
            if (nullptr == innerRoot)
            {
                return nullptr;
            }
            returnEscape->AddChild(in_columnNameListNode);
            returnEscape->AddChild(innerRoot);
            // The check gets the finished node, with both children in place.
            m_limitChecker->CheckReturnEscape(*returnEscape->GetAsNonTerminalParseNode());
            return returnEscape;
        }
        catch (const std::bad_alloc&)
        {
            return nullptr;
        }
    }

    // Flattens a data type into further parameters of in_target. A plain type adds its own node
    // and passes child 1 to AddChildren. An interval type becomes literals: day to second with
    // default precisions adds its name, 9 and 9. Lack of memory is thrown, and
    // PSGrammarActions::CastParameters catches it.
    void PSAbstractParseTreeBuilder::AdaptDataTypeNodeForCastConvertParams(PSParseNode* in_target,
                                                                           PSParseNode* in_dataType)
    {
        VIREO_ASSERT(in_target);
        VIREO_ASSERT(in_dataType);
        PSParseNode* type = in_dataType->GetChild(0);
        if (PS_DT_INTERVAL_DATATYPE != type->GetDataType())
        {
            in_target->AddChild(type);
            in_target->AddChildren(in_dataType->GetChild(1));
            return;
        }
        // The downcast rests on the data type test above.
        const PSIntervalDataTypeParseNode& interval =
            static_cast<const PSIntervalDataTypeParseNode&>(*type);
        auto addLiteral = [this, in_target](const vireo_wstring& in_text, PSLiteralType in_type) {
            // The temporary UTF-8 string lives until the end of this statement, long enough for
            // BuildLiteralNode to convert it.
            PSParseNode* literal = BuildLiteralNode(in_text.GetAsUTF8().c_str(), in_type);
            // This method has no result that could carry the null, so it becomes an exception
            // again.
            if (nullptr == literal)
            {
                VIREO_THROW_BAD_ALLOC();
            }
            in_target->AddChild(literal);
        };
        addLiteral(interval.GetPlainTypeString(), PS_LITERAL_DATATYPE);
        addLiteral(NumberConverter::ConvertUInt32ToWString(interval.GetLeadingFieldPrecision()),
                   PS_LITERAL_USINT);
        if (IsIntervalDataTypeWithSecondsField(interval.GetIntervalDataType()))
        {
            addLiteral(
                NumberConverter::ConvertUInt32ToWString(interval.GetFractionalSecondsPrecision()),
                PS_LITERAL_USINT);
        }
    }

    // Null and any node that is not a literal count as "no precision written" and give in_default.
    vireo_uint32 PSAbstractParseTreeBuilder::ConvertLiteralNodeToUInt32(PSParseNode* in_node,
                                                                        vireo_uint32 in_default)
    {
        if ((nullptr == in_node) || (PS_DT_LITERAL != in_node->GetDataType()))
        {
            return in_default;
        }
        return NumberConverter::ConvertWStringToUInt32(in_node->ToString(), true);
    }

    // The builder owns the buffer and frees it when yyparse has returned. The bytes start as zero,
    // so a caller that fills all but the last one has a terminated string.
    char* PSAbstractParseTreeBuilder::AllocateUTF8Buffer(vireo_uint32 in_size)
    {
        char* buffer = new char[in_size]();
        try
        {
            m_utf8Buffers.push_back(buffer);
        }
        catch (...)
        {
            // Not on the list yet, so nothing else would free it.
            CStringDeleter::Free(buffer);
            throw;
        }
        return buffer;
    }

    bool PSAbstractParseTreeBuilder::FixPath(char* in_path)
    {
        VIREO_ASSERT(in_path);
        const size_t length = strlen(in_path);
        if (length > 2)
        {
            const char last = in_path[length - 1];
            const bool isDriveRoot = (3 == length) && (':' == in_path[1]);
            if ((('.' == last) || ('/' == last) || ('\\' == last)) && !isDriveRoot)
            {
                in_path[length - 1] = '\0';
            }
        }
        return true;
    }

    bool PSAbstractParseTreeBuilder::ExtractQuotes(char* in_path)
    {
        VIREO_ASSERT(in_path);
        size_t length = strlen(in_path);
        if (length < 2)
        {
            return false;
        }
        auto isSeparator = [](char in_char) {
            return ('/' == in_char) || ('\\' == in_char) || ('.' == in_char);
        };
        // Finds quotes inside the path: a"b is left as it is and gives false.
        auto hasNoQuote = [in_path]() { return nullptr == strchr(in_path, '"'); };
        // Drops the byte at in_index; the rest moves down, its NUL included.
        auto erase = [in_path, &length](size_t in_index) {
            // For "ab" with its quotes the length is 4, and erase(0) moves the 4 bytes a, b, quote
            // and NUL. The ranges overlap, hence memmove.
            memmove(in_path + in_index, in_path + in_index + 1, length - in_index);
            --length;
        };

        if ('"' == in_path[0])
        {
            erase(0);
            // One character left means the text was an opening quote and one more character. Past
            // this test length is at least 2, so length - 2 below cannot wrap.
            if (1 == length)
            {
                return false;
            }
            const char last = in_path[length - 1];
            if (isSeparator(last))
            {
                if ('"' != in_path[length - 2])
                {
                    return false;
                }
                erase(length - 2);
                return hasNoQuote();
            }
            if ('"' == last)
            {
                erase(length - 1);
                return hasNoQuote();
            }
            // The opening quote is not closed at the end.
            return false;
        }

        const char last = in_path[length - 1];
        if (isSeparator(last))
        {
            // A closing quote without an opening one is removed all the same, but the answer is
            // false: ab"/ becomes ab/.
            if ('"' == in_path[length - 2])
            {
                erase(length - 2);
                return false;
            }
            return hasNoQuote();
        }
        if ('"' == last)
        {
            erase(length - 1);
            return false;
        }
        return hasNoQuote();
    }

    // Called through yyerror while yyparse runs, so lack of memory is noted and not thrown. Only
    // the message text is filled in, not m_errorMsgKey, so ThrowRecordedError puts it into the
    // ParsingFailure message beside the marked statement.
    void PSAbstractParseTreeBuilder::SetErrorMessageAndPosition(const vireo_wstring& in_key,
                                                                vireo_int32 in_position)
    {
        try
        {
            vireo_wstring message;
            // Stays -1 when there is no message source; a source that leaves it at -1 counts as
            // having no text either.
            vireo_int32 nativeErrorCode = -1;
            SharedPtr<IMessageSource> source = m_connection.GetMessageSource();
            if (!source.IsNull())
            {
                source->LoadMessage(m_connection.GetLocale(), in_key, SQL_ENGINE_ERROR, message,
                                    nativeErrorCode);
            }
            // No text for the key: the key is the message.
            m_errorData.m_message = (-1 == nativeErrorCode) ? in_key : message;
            m_errorData.m_hasMessage = true;
            OnError(in_position);
        }
        catch (const std::bad_alloc&)
        {
            OnOOM();
        }
    }

    // Drops the root so that no half-built tree passes for a result. A later error overwrites the
    // position of an earlier one.
    void PSAbstractParseTreeBuilder::OnError(vireo_int32 in_position)
    {
        m_root = nullptr;
        m_errorData.m_errorPosition = in_position;
        m_errorData.m_hasError = true;
    }

    // Only sets the flag; Parse throws after yyparse has returned.
    void PSAbstractParseTreeBuilder::OnOOM()
    {
        m_outOfMemory = true;
    }
}
}

// Reached from the generated parser and from Reject in the grammar actions. in_errMsgKey is a
// message key to look up, and the end column of the location becomes the position of the mark.
void yyerror(const YYLTYPE* yyllocp, Vireo::SQLEngine::PSAbstractParseTreeBuilder* in_ptBuilder,
             const char* in_errMsgKey)
{
    VIREO_ASSERT(yyllocp);
    VIREO_ASSERT(in_ptBuilder);
    VIREO_ASSERT(in_errMsgKey);
    // The catch is there for converting the key, since SetErrorMessageAndPosition handles its own
    // std::bad_alloc.
    try
    {
        in_ptBuilder->SetErrorMessageAndPosition(vireo_wstring::CreateFromUTF8(in_errMsgKey),
                                                 yyllocp->last_column);
    }
    catch (const std::bad_alloc&)
    {
        if (Vireo::vireo_trace_mode)
        {
            Vireo::vireo_trace(1, __func__, __FILE__, __LINE__, "%s", in_errMsgKey);
        }
        in_ptBuilder->OnOOM();
    }
}

#include "SQLEngine/Executor/ETRowWarnings.h"

#include <cstddef>

#include "SQLEngine/Executor/ETree/ETNode.h"
#include "Support/LocalizableDiagnostic.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        vireo_int32 RowOf(vireo_signed_native in_row)
        {
            return static_cast<vireo_int32>(in_row);
        }

        // The locale without a statement to ask.
        const std::string NO_TARGET_LOCALE("en-US");
    }

    ETRowWarnings::Capture::Capture(ETRowWarnings& in_rowWarnings) :
        m_rowWarnings(in_rowWarnings), m_first(in_rowWarnings.Open()), m_isOpen(true)
    {
    }

    ETRowWarnings::Capture::~Capture()
    {
        if (m_isOpen)
        {
            m_rowWarnings.Abandon(m_first);
        }
    }

    ETRowWarnings::Tag ETRowWarnings::Capture::End()
    {
        VIREO_ASSERT_MSG(m_isOpen, "%s", "m_isOpen");
        m_isOpen = false;
        return m_rowWarnings.Close(m_first);
    }

    void ETRowWarnings::Capture::PostOnce()
    {
        VIREO_ASSERT_MSG(m_isOpen, "%s", "m_isOpen");
        m_isOpen = false;
        m_rowWarnings.PassOnce(m_first);
    }

    ETRowWarnings::ETRowWarnings() :
        m_target(nullptr),
        m_openCaptures(0),
        m_mergedLeft(NO_WARNINGS),
        m_mergedRight(NO_WARNINGS),
        m_merged(NO_WARNINGS)
    {
    }

    ETRowWarnings::~ETRowWarnings()
    {
    }

    void ETRowWarnings::SetTarget(IWarningListener* in_target)
    {
        m_target = in_target;
    }

    IWarningListener& ETRowWarnings::Target() const
    {
        VIREO_ASSERT_MSG(nullptr != m_target, "%s", "m_target");
        return *m_target;
    }

    size_t ETRowWarnings::Open()
    {
        ++m_openCaptures;
        return m_captured.size();
    }

    ETRowWarnings::Tag ETRowWarnings::Close(size_t in_first)
    {
        VIREO_ASSERT_MSG((0 < m_openCaptures) && (in_first <= m_captured.size()), "%s", "m_openCaptures");
        --m_openCaptures;
        const size_t count = m_captured.size() - in_first;
        if (0 == count)
        {
            return NO_WARNINGS;
        }
        const Tag tag = Intern(m_captured.data() + in_first, count);
        m_captured.erase(m_captured.begin() + static_cast<std::ptrdiff_t>(in_first), m_captured.end());
        return tag;
    }

    void ETRowWarnings::Abandon(size_t in_first)
    {
        VIREO_ASSERT_MSG((0 < m_openCaptures) && (in_first <= m_captured.size()), "%s", "m_openCaptures");
        --m_openCaptures;
        if (0 < m_openCaptures)
        {
            // They stay, now the enclosing capture's.
            return;
        }
        for (size_t i = in_first; i < m_captured.size(); ++i)
        {
            PostToTarget(m_captured[i]);
        }
        m_captured.erase(m_captured.begin() + static_cast<std::ptrdiff_t>(in_first), m_captured.end());
    }

    void ETRowWarnings::PassOnce(size_t in_first)
    {
        VIREO_ASSERT_MSG((0 < m_openCaptures) && (in_first <= m_captured.size()), "%s", "m_openCaptures");
        if (m_captured.size() <= in_first + 1)
        {
            // None or one: nothing repeats, so they pass on as the capture
            // ends.
            Abandon(in_first);
            return;
        }
        std::vector<ErrorException> once;
        for (size_t i = in_first; i < m_captured.size(); ++i)
        {
            size_t earlier = in_first;
            while ((earlier < i) && !IsSame(m_captured[earlier], m_captured[i]))
            {
                ++earlier;
            }
            if (earlier == i)
            {
                once.push_back(m_captured[i]);
            }
        }
        m_captured.erase(m_captured.begin() + static_cast<std::ptrdiff_t>(in_first), m_captured.end());
        --m_openCaptures;
        for (const ErrorException& warning : once)
        {
            Keep(warning);
        }
    }

    void ETRowWarnings::Post(Tag in_tag)
    {
        if (NO_WARNINGS == in_tag)
        {
            return;
        }
        VIREO_ASSERT_MSG(in_tag <= m_lists.size(), "%s", "in_tag <= m_lists.size()");
        const List list = m_lists[in_tag - 1];
        for (size_t i = 0; i < list.second; ++i)
        {
            Keep(m_kept[list.first + i]);
        }
    }

    ETRowWarnings::Tag ETRowWarnings::Merge(Tag in_left, Tag in_right)
    {
        if ((NO_WARNINGS == in_right) || (in_left == in_right))
        {
            return in_left;
        }
        if (NO_WARNINGS == in_left)
        {
            return in_right;
        }
        if ((in_left == m_mergedLeft) && (in_right == m_mergedRight))
        {
            return m_merged;
        }
        VIREO_ASSERT_MSG((in_left <= m_lists.size()) && (in_right <= m_lists.size()), "%s", "in_tag <= m_lists.size()");
        const List left = m_lists[in_left - 1];
        const List right = m_lists[in_right - 1];
        std::vector<ErrorException> merged(m_kept.begin() + static_cast<std::ptrdiff_t>(left.first),
                                           m_kept.begin() + static_cast<std::ptrdiff_t>(left.first + left.second));
        for (size_t r = 0; r < right.second; ++r)
        {
            const ErrorException& warning = m_kept[right.first + r];
            size_t inRight = 0;
            for (size_t i = 0; i <= r; ++i)
            {
                inRight += IsSame(m_kept[right.first + i], warning) ? 1 : 0;
            }
            size_t inLeft = 0;
            for (size_t i = 0; i < left.second; ++i)
            {
                inLeft += IsSame(m_kept[left.first + i], warning) ? 1 : 0;
            }
            if (inRight > inLeft)
            {
                merged.push_back(warning);
            }
        }
        const Tag tag = Intern(merged.data(), merged.size());
        m_mergedLeft = in_left;
        m_mergedRight = in_right;
        m_merged = tag;
        return tag;
    }

    ETRowWarnings::Tag ETRowWarnings::Intern(const ErrorException* in_warnings, size_t in_count)
    {
        for (size_t t = m_lists.size(); t > 0; --t)
        {
            const List& list = m_lists[t - 1];
            if (list.second != in_count)
            {
                continue;
            }
            size_t i = 0;
            while ((i < in_count) && IsSame(m_kept[list.first + i], in_warnings[i]))
            {
                ++i;
            }
            if (i == in_count)
            {
                return static_cast<Tag>(t);
            }
        }
        const size_t first = m_kept.size();
        m_kept.insert(m_kept.end(), in_warnings, in_warnings + in_count);
        m_lists.push_back(List(first, in_count));
        return static_cast<Tag>(m_lists.size());
    }

    bool ETRowWarnings::IsSame(const ErrorException& in_left, const ErrorException& in_right)
    {
        const LocalizableDiagnostic& left = in_left.GetLocalizableDiagnostic();
        const LocalizableDiagnostic& right = in_right.GetLocalizableDiagnostic();
        return (in_left.GetStateKey() == in_right.GetStateKey()) &&
               (in_left.HasCustomState() == in_right.HasCustomState()) &&
               (!in_left.HasCustomState() || (in_left.GetCustomState() == in_right.GetCustomState())) &&
               (in_left.GetRowNumber() == in_right.GetRowNumber()) &&
               (in_left.GetColumnNumber() == in_right.GetColumnNumber()) &&
               (left.GetComponentID() == right.GetComponentID()) && (left.IsPreFormatted() == right.IsPreFormatted()) &&
               (left.GetMessageKey() == right.GetMessageKey()) &&
               (in_left.GetMessageParams() == in_right.GetMessageParams());
    }

    bool ETRowWarnings::MayWarnBelow(ETNode& in_node)
    {
        const ETNodeType type = in_node.GetNodeType();
        if ((ET_NT_CONVERT == type) || (ET_NT_RELATIONAL_CONVERT == type))
        {
            return true;
        }
        for (vireo_uint32 child = 0; child < in_node.GetChildCount(); ++child)
        {
            ETNode* node = in_node.GetChild(child);
            if ((nullptr != node) && MayWarnBelow(*node))
            {
                return true;
            }
        }
        return false;
    }

    void ETRowWarnings::Keep(const ErrorException& in_warning)
    {
        if (0 < m_openCaptures)
        {
            m_captured.push_back(in_warning);
            return;
        }
        PostToTarget(in_warning);
    }

    void ETRowWarnings::PostToTarget(const ErrorException& in_warning) const
    {
        if (in_warning.HasCustomState())
        {
            Target().PostWarning(in_warning, in_warning.GetCustomState());
            return;
        }
        Target().PostWarning(in_warning, in_warning.GetStateKey());
    }

    const std::string& ETRowWarnings::GetLocale() const
    {
        return (nullptr != m_target) ? m_target->GetLocale() : NO_TARGET_LOCALE;
    }

    void ETRowWarnings::SetLocale(const std::string& in_locale)
    {
        Target().SetLocale(in_locale);
    }

    void ETRowWarnings::PostError(DiagState in_stateKey, vireo_int32 in_componentId, const vireo_wstring& in_msgKey,
                                  const std::vector<vireo_wstring>& in_msgParams, vireo_signed_native in_rowNum,
                                  vireo_int32 in_colNum)
    {
        Target().PostError(in_stateKey, in_componentId, in_msgKey, in_msgParams, in_rowNum, in_colNum);
    }

    void ETRowWarnings::PostError(DiagState in_stateKey, vireo_int32 in_componentId, const vireo_wstring& in_msgKey,
                                  vireo_signed_native in_rowNum, vireo_int32 in_colNum)
    {
        Target().PostError(in_stateKey, in_componentId, in_msgKey, in_rowNum, in_colNum);
    }

    void ETRowWarnings::PostError(const SQLState& in_sqlState, vireo_int32 in_componentId,
                                  const vireo_wstring& in_msgKey, const std::vector<vireo_wstring>& in_msgParams,
                                  vireo_signed_native in_rowNum, vireo_int32 in_colNum)
    {
        Target().PostError(in_sqlState, in_componentId, in_msgKey, in_msgParams, in_rowNum, in_colNum);
    }

    void ETRowWarnings::PostError(const SQLState& in_sqlState, vireo_int32 in_componentId,
                                  const vireo_wstring& in_msgKey, vireo_signed_native in_rowNum, vireo_int32 in_colNum)
    {
        Target().PostError(in_sqlState, in_componentId, in_msgKey, in_rowNum, in_colNum);
    }

    void ETRowWarnings::PostError(const ErrorException& in_exception)
    {
        Target().PostError(in_exception);
    }

    void ETRowWarnings::PostPreformattedError(DiagState in_stateKey, vireo_int32 in_nativeErrorCode,
                                              const vireo_wstring& in_msgText, vireo_signed_native in_rowNum,
                                              vireo_int32 in_colNum)
    {
        Target().PostPreformattedError(in_stateKey, in_nativeErrorCode, in_msgText, in_rowNum, in_colNum);
    }

    void ETRowWarnings::PostPreformattedError(const SQLState& in_sqlState, vireo_int32 in_nativeErrorCode,
                                              const vireo_wstring& in_msgText, vireo_signed_native in_rowNum,
                                              vireo_int32 in_colNum)
    {
        Target().PostPreformattedError(in_sqlState, in_nativeErrorCode, in_msgText, in_rowNum, in_colNum);
    }

// Each warning form: straight on while no capture is open, else kept as the
// exception the arguments describe.
#define VIREO_ET_ROW_WARNINGS_POST_OR_KEEP(FORWARD, EXCEPTION)                                                        \
    if (0 == m_openCaptures)                                                                                           \
    {                                                                                                                  \
        Target().FORWARD;                                                                                              \
        return;                                                                                                        \
    }                                                                                                                  \
    m_captured.push_back(EXCEPTION)

    void ETRowWarnings::PostPreformattedWarning(DiagState in_stateKey, vireo_int32 in_nativeErrorCode,
                                                const vireo_wstring& in_msgText, vireo_signed_native in_rowNum,
                                                vireo_int32 in_colNum)
    {
        VIREO_ET_ROW_WARNINGS_POST_OR_KEEP(
            PostPreformattedWarning(in_stateKey, in_nativeErrorCode, in_msgText, in_rowNum, in_colNum),
            ErrorException(true, in_stateKey, in_nativeErrorCode, in_msgText, RowOf(in_rowNum), in_colNum));
    }

    void ETRowWarnings::PostPreformattedWarning(const SQLState& in_sqlState, vireo_int32 in_nativeErrorCode,
                                                const vireo_wstring& in_msgText, vireo_signed_native in_rowNum,
                                                vireo_int32 in_colNum)
    {
        VIREO_ET_ROW_WARNINGS_POST_OR_KEEP(
            PostPreformattedWarning(in_sqlState, in_nativeErrorCode, in_msgText, in_rowNum, in_colNum),
            ErrorException(true, in_sqlState, in_nativeErrorCode, in_msgText, RowOf(in_rowNum), in_colNum));
    }

    void ETRowWarnings::PostWarning(DiagState in_stateKey, vireo_int32 in_componentId, const vireo_wstring& in_msgKey,
                                    vireo_signed_native in_rowNum, vireo_int32 in_colNum)
    {
        VIREO_ET_ROW_WARNINGS_POST_OR_KEEP(PostWarning(in_stateKey, in_componentId, in_msgKey, in_rowNum, in_colNum),
                                           ErrorException(in_stateKey, in_componentId, in_msgKey, RowOf(in_rowNum),
                                                          in_colNum));
    }

    void ETRowWarnings::PostWarning(const SQLState& in_sqlState, vireo_int32 in_componentId,
                                    const vireo_wstring& in_msgKey, vireo_signed_native in_rowNum,
                                    vireo_int32 in_colNum)
    {
        VIREO_ET_ROW_WARNINGS_POST_OR_KEEP(PostWarning(in_sqlState, in_componentId, in_msgKey, in_rowNum, in_colNum),
                                           ErrorException(in_sqlState, in_componentId, in_msgKey, RowOf(in_rowNum),
                                                          in_colNum));
    }

    void ETRowWarnings::PostWarning(DiagState in_stateKey, vireo_int32 in_componentId, const vireo_wstring& in_msgKey,
                                    const std::vector<vireo_wstring>& in_msgParams, vireo_signed_native in_rowNum,
                                    vireo_int32 in_colNum)
    {
        VIREO_ET_ROW_WARNINGS_POST_OR_KEEP(
            PostWarning(in_stateKey, in_componentId, in_msgKey, in_msgParams, in_rowNum, in_colNum),
            ErrorException(in_stateKey, in_componentId, in_msgKey, in_msgParams, RowOf(in_rowNum), in_colNum));
    }

    void ETRowWarnings::PostWarning(const SQLState& in_sqlState, vireo_int32 in_componentId,
                                    const vireo_wstring& in_msgKey, const std::vector<vireo_wstring>& in_msgParams,
                                    vireo_signed_native in_rowNum, vireo_int32 in_colNum)
    {
        VIREO_ET_ROW_WARNINGS_POST_OR_KEEP(
            PostWarning(in_sqlState, in_componentId, in_msgKey, in_msgParams, in_rowNum, in_colNum),
            ErrorException(in_sqlState, in_componentId, in_msgKey, in_msgParams, RowOf(in_rowNum), in_colNum));
    }

    void ETRowWarnings::PostWarning(const ErrorException& in_exception, DiagState in_stateKey)
    {
        VIREO_ET_ROW_WARNINGS_POST_OR_KEEP(PostWarning(in_exception, in_stateKey),
                                           ErrorException(in_stateKey, in_exception.GetCustomState(),
                                                          in_exception.GetLocalizableDiagnostic(),
                                                          in_exception.GetRowNumber(),
                                                          in_exception.GetColumnNumber()));
    }

    void ETRowWarnings::PostWarning(const ErrorException& in_exception, const SQLState& in_sqlState)
    {
        VIREO_ET_ROW_WARNINGS_POST_OR_KEEP(PostWarning(in_exception, in_sqlState),
                                           ErrorException(in_exception.GetStateKey(), in_sqlState,
                                                          in_exception.GetLocalizableDiagnostic(),
                                                          in_exception.GetRowNumber(),
                                                          in_exception.GetColumnNumber()));
    }

#undef VIREO_ET_ROW_WARNINGS_POST_OR_KEEP
}
}

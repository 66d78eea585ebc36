#include "RUR/InterceptingWarningListener.h"

#include "RUR/IStatement.h"
#include "Support/CriticalSectionLock.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace RUR
{
    namespace
    {
        vireo_int32 ToRowNumber(vireo_signed_native in_rowNum)
        {
            // Rows of batch texts are never numbered; -1 stays -1.
            return static_cast<vireo_int32>(in_rowNum);
        }
    }

    InterceptingWarningListener::InterceptingWarningListener(IStatement& in_statement) :
        m_statement(in_statement),
        m_wrapped(nullptr)
    {
    }

    InterceptingWarningListener::~InterceptingWarningListener()
    {
    }

    void InterceptingWarningListener::Attach()
    {
        CriticalSectionLock lock(m_criticalSection);
        VIREO_ASSERT(!m_wrapped);
        m_wrapped = m_statement.GetWarningListener();
        VIREO_ASSERT(m_wrapped);
        m_statement.RegisterWarningListener(this);
    }

    void InterceptingWarningListener::Detach()
    {
        CriticalSectionLock lock(m_criticalSection);
        VIREO_ASSERT(m_wrapped);
        RepostErrors();
        m_statement.RegisterWarningListener(m_wrapped);
        m_wrapped = nullptr;
    }

    void InterceptingWarningListener::RepostErrors()
    {
        CriticalSectionLock lock(m_criticalSection);
        while (!m_errors.empty())
        {
            m_wrapped->PostError(m_errors.back());
            m_errors.pop_back();
        }
    }

    IWarningListener* InterceptingWarningListener::GetTarget() const
    {
        return (nullptr != m_wrapped) ? m_wrapped : m_statement.GetWarningListener();
    }

    void InterceptingWarningListener::InterceptError(const ErrorException& in_error)
    {
        if (nullptr != m_wrapped)
        {
            m_errors.push_back(in_error);
        }
        else
        {
            m_statement.GetWarningListener()->PostError(in_error);
        }
    }

    const std::string& InterceptingWarningListener::GetLocale() const
    {
        CriticalSectionLock lock(m_criticalSection);
        return (nullptr != m_wrapped) ? m_wrapped->GetLocale() : g_defaultLocale;
    }

    void InterceptingWarningListener::PostError(DiagState in_stateKey, vireo_int32 in_componentId,
                                                const vireo_wstring& in_msgKey,
                                                const std::vector<vireo_wstring>& in_msgParams,
                                                vireo_signed_native in_rowNum, vireo_int32 in_colNum)
    {
        CriticalSectionLock lock(m_criticalSection);
        if (nullptr == m_wrapped)
        {
            GetTarget()->PostError(in_stateKey, in_componentId, in_msgKey, in_msgParams, in_rowNum,
                                   in_colNum);
            return;
        }
        InterceptError(ErrorException(in_stateKey, in_componentId, in_msgKey, in_msgParams,
                                      ToRowNumber(in_rowNum), in_colNum));
    }

    void InterceptingWarningListener::PostError(DiagState in_stateKey, vireo_int32 in_componentId,
                                                const vireo_wstring& in_msgKey,
                                                vireo_signed_native in_rowNum, vireo_int32 in_colNum)
    {
        CriticalSectionLock lock(m_criticalSection);
        if (nullptr == m_wrapped)
        {
            GetTarget()->PostError(in_stateKey, in_componentId, in_msgKey, in_rowNum, in_colNum);
            return;
        }
        InterceptError(
            ErrorException(in_stateKey, in_componentId, in_msgKey, ToRowNumber(in_rowNum), in_colNum));
    }

    void InterceptingWarningListener::PostError(const SQLState& in_sqlState, vireo_int32 in_componentId,
                                                const vireo_wstring& in_msgKey,
                                                const std::vector<vireo_wstring>& in_msgParams,
                                                vireo_signed_native in_rowNum, vireo_int32 in_colNum)
    {
        CriticalSectionLock lock(m_criticalSection);
        if (nullptr == m_wrapped)
        {
            GetTarget()->PostError(in_sqlState, in_componentId, in_msgKey, in_msgParams, in_rowNum,
                                   in_colNum);
            return;
        }
        InterceptError(ErrorException(in_sqlState, in_componentId, in_msgKey, in_msgParams,
                                      ToRowNumber(in_rowNum), in_colNum));
    }

    void InterceptingWarningListener::PostError(const SQLState& in_sqlState, vireo_int32 in_componentId,
                                                const vireo_wstring& in_msgKey,
                                                vireo_signed_native in_rowNum, vireo_int32 in_colNum)
    {
        CriticalSectionLock lock(m_criticalSection);
        if (nullptr == m_wrapped)
        {
            GetTarget()->PostError(in_sqlState, in_componentId, in_msgKey, in_rowNum, in_colNum);
            return;
        }
        InterceptError(
            ErrorException(in_sqlState, in_componentId, in_msgKey, ToRowNumber(in_rowNum), in_colNum));
    }

    void InterceptingWarningListener::PostError(const ErrorException& in_exception)
    {
        CriticalSectionLock lock(m_criticalSection);
        InterceptError(in_exception);
    }

    void InterceptingWarningListener::PostPreformattedError(DiagState in_stateKey,
                                                            vireo_int32 in_nativeErrorCode,
                                                            const vireo_wstring& in_msgText,
                                                            vireo_signed_native in_rowNum,
                                                            vireo_int32 in_colNum)
    {
        CriticalSectionLock lock(m_criticalSection);
        if (nullptr == m_wrapped)
        {
            GetTarget()->PostPreformattedError(in_stateKey, in_nativeErrorCode, in_msgText, in_rowNum,
                                               in_colNum);
            return;
        }
        InterceptError(ErrorException(true, in_stateKey, in_nativeErrorCode, in_msgText,
                                      ToRowNumber(in_rowNum), in_colNum));
    }

    void InterceptingWarningListener::PostPreformattedError(const SQLState& in_sqlState,
                                                            vireo_int32 in_nativeErrorCode,
                                                            const vireo_wstring& in_msgText,
                                                            vireo_signed_native in_rowNum,
                                                            vireo_int32 in_colNum)
    {
        CriticalSectionLock lock(m_criticalSection);
        if (nullptr == m_wrapped)
        {
            GetTarget()->PostPreformattedError(in_sqlState, in_nativeErrorCode, in_msgText, in_rowNum,
                                               in_colNum);
            return;
        }
        InterceptError(ErrorException(true, in_sqlState, in_nativeErrorCode, in_msgText,
                                      ToRowNumber(in_rowNum), in_colNum));
    }

    void InterceptingWarningListener::PostPreformattedWarning(DiagState in_stateKey,
                                                              vireo_int32 in_nativeErrorCode,
                                                              const vireo_wstring& in_msgText,
                                                              vireo_signed_native in_rowNum,
                                                              vireo_int32 in_colNum)
    {
        CriticalSectionLock lock(m_criticalSection);
        GetTarget()->PostPreformattedWarning(in_stateKey, in_nativeErrorCode, in_msgText, in_rowNum,
                                             in_colNum);
    }

    void InterceptingWarningListener::PostPreformattedWarning(const SQLState& in_sqlState,
                                                              vireo_int32 in_nativeErrorCode,
                                                              const vireo_wstring& in_msgText,
                                                              vireo_signed_native in_rowNum,
                                                              vireo_int32 in_colNum)
    {
        CriticalSectionLock lock(m_criticalSection);
        GetTarget()->PostPreformattedWarning(in_sqlState, in_nativeErrorCode, in_msgText, in_rowNum,
                                             in_colNum);
    }

    void InterceptingWarningListener::PostWarning(DiagState in_stateKey, vireo_int32 in_componentId,
                                                  const vireo_wstring& in_msgKey,
                                                  vireo_signed_native in_rowNum, vireo_int32 in_colNum)
    {
        CriticalSectionLock lock(m_criticalSection);
        GetTarget()->PostWarning(in_stateKey, in_componentId, in_msgKey, in_rowNum, in_colNum);
    }

    void InterceptingWarningListener::PostWarning(const SQLState& in_sqlState,
                                                  vireo_int32 in_componentId,
                                                  const vireo_wstring& in_msgKey,
                                                  vireo_signed_native in_rowNum, vireo_int32 in_colNum)
    {
        CriticalSectionLock lock(m_criticalSection);
        GetTarget()->PostWarning(in_sqlState, in_componentId, in_msgKey, in_rowNum, in_colNum);
    }

    void InterceptingWarningListener::PostWarning(DiagState in_stateKey, vireo_int32 in_componentId,
                                                  const vireo_wstring& in_msgKey,
                                                  const std::vector<vireo_wstring>& in_msgParams,
                                                  vireo_signed_native in_rowNum, vireo_int32 in_colNum)
    {
        CriticalSectionLock lock(m_criticalSection);
        GetTarget()->PostWarning(in_stateKey, in_componentId, in_msgKey, in_msgParams, in_rowNum,
                                 in_colNum);
    }

    void InterceptingWarningListener::PostWarning(const SQLState& in_sqlState,
                                                  vireo_int32 in_componentId,
                                                  const vireo_wstring& in_msgKey,
                                                  const std::vector<vireo_wstring>& in_msgParams,
                                                  vireo_signed_native in_rowNum, vireo_int32 in_colNum)
    {
        CriticalSectionLock lock(m_criticalSection);
        GetTarget()->PostWarning(in_sqlState, in_componentId, in_msgKey, in_msgParams, in_rowNum,
                                 in_colNum);
    }

    void InterceptingWarningListener::PostWarning(const ErrorException& in_exception,
                                                  DiagState in_stateKey)
    {
        CriticalSectionLock lock(m_criticalSection);
        GetTarget()->PostWarning(in_exception, in_stateKey);
    }

    void InterceptingWarningListener::PostWarning(const ErrorException& in_exception,
                                                  const SQLState& in_sqlState)
    {
        CriticalSectionLock lock(m_criticalSection);
        GetTarget()->PostWarning(in_exception, in_sqlState);
    }

    void InterceptingWarningListener::SetLocale(const std::string& in_locale)
    {
        CriticalSectionLock lock(m_criticalSection);
        if (nullptr == m_wrapped)
        {
            return;
        }
        const std::string& current = m_wrapped->GetLocale();
        VIREO_ASSERT_MSG(current == in_locale,
                         "Attempting to change statement WarningListener locale from \"%s\" to "
                         "\"%s\" during IStatement::ExecuteBatch().",
                         current.c_str(), in_locale.c_str());
    }
}
}

#ifndef VIREO_SQLENGINE_SELOGICERROREXCEPTION_H
#define VIREO_SQLENGINE_SELOGICERROREXCEPTION_H

#include <vector>

#include "SQLEngine/SESqlEngineException.h"

namespace Vireo
{
namespace SQLEngine
{
    // "LogicError": the key of SELogicErrorException.
    extern const Support::vireo_wstring SE_EK_LOGIC_ERROR;

    // An internal state that cannot occur: a defect, reported as
    // DIAG_GENERAL_ERROR of component 4 without row or column. The engine
    // raises it with SE_EK_LOGIC_ERROR and the site (SERaiseSite.h).
    class SELogicErrorException : public SESqlEngineException
    {
    public:
        SELogicErrorException(const Support::vireo_wstring& in_msgKey,
                              const std::vector<Support::vireo_wstring>& in_msgParams);

        SELogicErrorException(const Support::vireo_wstring& in_msgKey,
                              std::vector<Support::LocalizableString> in_msgParams);

        ~SELogicErrorException() override;
    };
}
}

#endif

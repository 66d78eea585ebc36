#ifndef VIREO_SQLENGINE_AEINVALIDAETEXCEPTION_H
#define VIREO_SQLENGINE_AEINVALIDAETEXCEPTION_H

#include <vector>

#include "SQLEngine/SESqlEngineException.h"

namespace Vireo
{
namespace SQLEngine
{
    // "InvalidAET": the key of AEInvalidAetException.
    extern const Support::vireo_wstring AE_EK_INVALID_AET;

    // An algebraic tree not shaped as its reader expects: a defect, reported
    // as DIAG_GENERAL_ERROR of component 4 without row or column, with the
    // raising site as parameters.
    class AEInvalidAetException : public SESqlEngineException
    {
    public:
        AEInvalidAetException(const Support::vireo_wstring& in_msgKey,
                              std::vector<Support::LocalizableString> in_msgParams);

        // The same with plain text parameters.
        AEInvalidAetException(const Support::vireo_wstring& in_msgKey,
                              const std::vector<Support::vireo_wstring>& in_msgParams);

        ~AEInvalidAetException() override;
    };
}
}

#define AE_THROW_INVALID_AET(in_file)                                                            \
    SETHROW(AEInvalidAetException(::Vireo::SQLEngine::AE_EK_INVALID_AET,                         \
                                  ::Vireo::SQLEngine::SESourceSite(in_file, __LINE__)))

#endif

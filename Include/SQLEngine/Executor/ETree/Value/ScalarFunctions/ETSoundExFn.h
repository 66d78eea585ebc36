#ifndef VIREO_SQLENGINE_ETSOUNDEXFN_H
#define VIREO_SQLENGINE_ETSOUNDEXFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUnaryFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // SOUNDEX(s): the four-byte phonetic code of an ASCII string; the empty
    // string gives the empty string. Any byte of 0x80 or more (any character
    // beyond U+007F in the wide member) raises SE_ERR_INVALID_ARG_FOR_SOUNDEX.
    // StringT is std::string (narrow) or vireo_wstring (wide), the only members.
    template <typename StringT>
    class ETSoundExFn : public ETUnaryFnT<unsigned char>
    {
    public:
        ETSoundExFn(Support::Span<const Support::SqlTypeMetadata* const> in_argsMetadata,
                    Support::AutoPtr<ETValueList> in_arguments);

        ~ETSoundExFn() override;

        Support::vireo_wstring GetLogString() const override;

        bool RetrieveData(Support::DataRequest& io_request) override;
    };
}
}

#endif

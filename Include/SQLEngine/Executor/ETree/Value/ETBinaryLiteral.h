#ifndef VIREO_SQLENGINE_ETBINARYLITERAL_H
#define VIREO_SQLENGINE_ETBINARYLITERAL_H

#include <vector>

#include "SQLEngine/Executor/ETree/Value/ETLiteral.h"
#include "Support/VireoTypes.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace SQLEngine
{
    // A binary constant, decoded once from its hexadecimal text (two digits
    // a byte, either case, the high half first).
    class ETBinaryLiteral : public ETLiteral
    {
    public:
        // An odd length fails the assertion; a character that is not a
        // hexadecimal digit raises "RURHexToBinaryConversionInvalidCharacterError".
        explicit ETBinaryLiteral(const Support::vireo_wstring& in_hexString);

        ~ETBinaryLiteral() override;

        // "ETBinaryLiteral".
        Support::vireo_wstring GetLogString() const override;

        // The bytes from the request's offset, up to its maximum size; true
        // while bytes remain. An empty value gives length 0 and false.
        bool RetrieveData(Support::DataRequest& io_dataRequest) override;

    private:
        void ParseData(const Support::vireo_wstring& in_hexString);

        std::vector<vireo_uint8> m_value;
    };
}
}

#endif

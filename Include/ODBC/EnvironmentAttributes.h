#ifndef VIREO_ODBC_ENVIRONMENTATTRIBUTES_H
#define VIREO_ODBC_ENVIRONMENTATTRIBUTES_H

#include <map>

#include "ODBC/Attributes.h"

namespace Vireo
{
namespace ODBC
{
    class Environment;

    // The attributes of an environment. The ODBC version, SQL_ATTR_OUTPUT_NTS
    // and the two text attributes are properties of the RUR environment; the
    // pooling attributes and the driver-manager Unicode type are kept here.
    // Until SQL_ATTR_ODBC_VERSION is set, every other attribute is HY010.
    class EnvironmentAttributes : public Attributes
    {
    public:
        // The driver-manager Unicode type: 2 UTF-8, 1 UTF-16, 3 UTF-32, 0
        // otherwise. The driver-manager headers have no name for it.
        static constexpr SQLINTEGER ATTR_DM_UNICODE_TYPE = 1065;

        // Not owned; its diagnostics receive the warnings.
        explicit EnvironmentAttributes(Environment* in_environment);

        // The current value, borrowed.
        Support::AttributeData* GetAttribute(SQLINTEGER in_attribute);

        void GetAttribute(SQLINTEGER in_attribute, SQLPOINTER out_value, SQLINTEGER in_bufferLength,
                          SQLINTEGER* out_length) override;

        void SetAttribute(SQLINTEGER in_attribute, SQLPOINTER in_value,
                          SQLINTEGER in_length) override;

        void AttributeChanged(SQLINTEGER in_attribute, SQLPOINTER in_value,
                              SQLINTEGER in_length) override;

        // HY010 "FuncSeqErr" until the ODBC version is set.
        void CheckFunctionSequenceError();

    private:
        void Initialize();
        Support::AttributeData* GetAttributeData(SQLINTEGER in_attribute);

        Environment* m_environment;
        std::map<SQLINTEGER, Support::AttributeType> m_attributeTypes;
        bool m_isODBCVersionSet;
    };
}
}

#endif

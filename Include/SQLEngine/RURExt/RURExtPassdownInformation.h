#ifndef VIREO_SQLENGINE_RUREXTPASSDOWNINFORMATION_H
#define VIREO_SQLENGINE_RUREXTPASSDOWNINFORMATION_H

namespace Vireo
{
namespace SQLEngine
{
    class AEBooleanExpr;
    class AERelationalExpr;

    // What the filter push-down asks before it moves a condition towards
    // the data source. The base lets everything through.
    class RURExtPassdownInformation
    {
    public:
        RURExtPassdownInformation();

        virtual ~RURExtPassdownInformation();

        // Whether the condition may be offered to the data source.
        virtual bool CanHandlePassdown(AEBooleanExpr* in_condition);

        // Whether a filter may be pushed into the relation.
        virtual bool CanHandlePassdown(AERelationalExpr* in_relation);

    private:
        RURExtPassdownInformation(const RURExtPassdownInformation&) = delete;
        RURExtPassdownInformation& operator=(const RURExtPassdownInformation&) = delete;
    };
}
}

#endif

#include "qz_core/finances/payments.hpp"

#include "qz_files/fatal.hpp"

namespace qz::finances {

void credit_payments(World&, std::vector<PendingPayment>&) { not_built("finances::credit_payments"); }

}  // namespace qz::finances

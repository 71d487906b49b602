/*
 * Forwards the request to ServiceReply, with EmptyUnlessBlank making an unreadable reply an empty
 * dictionary and a blank one absent.
 */
#include "Classes/Products/ProductService.h"

namespace ProductService {

std::optional<ns::Value> call(const std::string& serviceFile, const std::string& method,
                              const ns::Value& request) {
    return ServiceReply::call(serviceFile, method, request, ServiceReply::Unreadable::EmptyUnlessBlank);
}

}  // namespace ProductService

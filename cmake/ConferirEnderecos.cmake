# The server addresses a build may hold. Included by Configuracao.cmake, and runnable alone
# for its tests: cmake -DPONTARIA_URL_CEP=http://exemplo.com/ -P cmake/ConferirEnderecos.cmake

# Passwords and personal data (a postal code, too) travel to these servers: plain http is
# only accepted towards the loopback stand-in.
foreach(_var PONTARIA_URL_SERVICO PONTARIA_URL_OBJETIVOS PONTARIA_URL_CONTEUDO PONTARIA_URL_CEP)
  if(NOT DEFINED ${_var})
    continue()
  endif()
  set(_url "${${_var}}")
  if(NOT _url MATCHES "^https://")
    if(NOT _url MATCHES "^http://(127\\.[0-9]+\\.[0-9]+\\.[0-9]+|localhost|\\[::1\\])(:[0-9]+)?/")
      message(FATAL_ERROR "${_var}=${_url}: only https is allowed outside the loopback stand-in server "
                          "(plain http only as http://127.x.x.x[:port]/, http://localhost[:port]/ or "
                          "http://[::1][:port]/, with the final slash)")
    endif()
  endif()
endforeach()

# The store pages are handed to the device: https only.
foreach(_var PONTARIA_URL_LOJA_IOS PONTARIA_URL_LOJA_ANDROID)
  if(DEFINED ${_var} AND NOT "${${_var}}" MATCHES "^https://[^/]+")
    message(FATAL_ERROR "${_var}=${${_var}}: a store page must be an https address")
  endif()
endforeach()

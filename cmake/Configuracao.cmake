# Build-time configuration: the server addresses and the fixed settings of the app.
# The defaults point at the stand-in server on the loopback interface.
set(PONTARIA_URL_SERVICO   "http://127.0.0.1:8765/" CACHE STRING "Base address of the service server")
set(PONTARIA_URL_OBJETIVOS "http://127.0.0.1:8765/" CACHE STRING "Base address of the objectives, level and ranking operations")
set(PONTARIA_URL_CONTEUDO  "http://127.0.0.1:8765/" CACHE STRING "Address of the content server (xml/ and uploads/)")
set(PONTARIA_URL_CEP       "http://127.0.0.1:8765/cep/" CACHE STRING "Address of the postal-code lookup service")
set(PONTARIA_URL_LOJA_IOS "https://apps.apple.com/br/app/pontaria-trevanta/id1234567890" CACHE STRING "Store page of the app on iOS")
set(PONTARIA_URL_LOJA_ANDROID "https://play.google.com/store/apps/details?id=br.com.trevanta.pontaria" CACHE STRING "Store page of the app on other systems")
set(PONTARIA_CAMPO_FOTO    "Filedata" CACHE STRING "Multipart field that carries the file of upload_foto_usuario (the server reads it there)")
set(PONTARIA_INSTALACAO    "${CMAKE_SOURCE_DIR}" CACHE PATH "Installation folder holding arquivos/")

include(${CMAKE_CURRENT_LIST_DIR}/ConferirEnderecos.cmake)

configure_file(${CMAKE_SOURCE_DIR}/cmake/Configuracao.h.in ${CMAKE_BINARY_DIR}/gerado/Configuracao.h @ONLY)

/*
 * Holds the Portuguese wording of the app's dialogs, buttons and loading captions as shared
 * constants, grouped by the check or screen that shows them. No constant depends on another, so
 * one can be reworded alone. Being inline, each is a single object for the whole program however
 * many sources include the header; a plain const would give every source its own copy.
 * QStringLiteral lays the text out at compile time, so nothing is copied to the heap at start-up.
 * Owners should take the constant rather than retype it, since similar texts here differ in case
 * and spacing.
 */
#pragma once

#include <QString>

// The titles, labels and texts with which the app's screens open their dialogs, kept in
// one place so that every owner shows them exactly alike.
namespace TextosDialogos {

// Account checks.
inline const QString AVISO = QStringLiteral("Aviso");
inline const QString OK = QStringLiteral("OK");
// The line break inside is an HTML tag, so the text needs a view that reads rich text; as plain
// text the tag itself would appear.
inline const QString PERFIL_ALTERADO =
    QStringLiteral("Seu perfil de usuário foi alterado!<br>Para acessar as informações do novo perfil, faça novamente o login.");
inline const QString ALTERACAO_TERMO = QStringLiteral("Alteração do termo de uso");
inline const QString ACEITO = QStringLiteral("ACEITO");
// QStringLiteral makes a UTF-16 literal, so accented letters come out right only if the compiler
// reads this header in the encoding it was saved in.
inline const QString NAO_ACEITO = QStringLiteral("NÃO ACEITO");
inline const QString COMPLETE_ENDERECO = QStringLiteral("Complete seu endereço!");
inline const QString CONCORDO = QStringLiteral("CONCORDO");
inline const QString MAIS_TARDE = QStringLiteral("MAIS TARDE");

// Version lock.
inline const QString AVISO_ATUALIZACAO = QStringLiteral("AVISO DE ATUALIZAÇÃO");
inline const QString ABRIR_LOJA = QStringLiteral("ABRIR LOJA");

// Content-version check.
inline const QString NOVA_ATUALIZACAO = QStringLiteral("NOVA ATUALIZAÇÃO DISPONÍVEL");
inline const QString ATUALIZAR = QStringLiteral("ATUALIZAR");
inline const QString IGNORAR = QStringLiteral("IGNORAR");
inline const QString RECOMENDAMOS_WIFI = QStringLiteral("Recomendamos que se conecte a uma rede WIFI");

// Registration form.
inline const QString TERMO_DE_USO = QStringLiteral("Termo de uso");
inline const QString AVANCAR = QStringLiteral("AVANÇAR");

// Championship.
inline const QString REGULAMENTO = QStringLiteral("REGULAMENTO");
inline const QString FECHAR = QStringLiteral("FECHAR");

// Points code.
inline const QString CODIGO_INVALIDO = QStringLiteral("CÓDIGO INVÁLIDO");
// The 10 is part of the wording and tied to no constant, so a change of the code's length has to
// be made here too.
inline const QString INSIRA_CODIGO = QStringLiteral("Insira um código de 10 caracteres");
inline const QString VALIDACAO_CODIGO = QStringLiteral("VALIDAÇÃO DO CÓDIGO");
inline const QString PROBLEMA_TENTE_NOVAMENTE = QStringLiteral("Ocorreu algum problema, tente novamente!");

// Support conversations.
inline const QString PROBLEMAS_CONEXAO = QStringLiteral("Problemas de conexão");
// This label and CANCELAR are in mixed case while SIM and NAO below are in capitals, so the case
// cannot be inferred from a constant's name.
inline const QString TENTAR_NOVAMENTE = QStringLiteral("Tentar Novamente");
inline const QString CANCELAR = QStringLiteral("Cancelar");
inline const QString SEM_VERIFICAR_CONVERSAS = QStringLiteral("Não foi possível verificar a existência de conversas.");
inline const QString EXCLUIR_FOTO = QStringLiteral("Excluir Foto");
inline const QString SIM = QStringLiteral("SIM");
inline const QString NAO = QStringLiteral("NÃO");
inline const QString DESEJA_EXCLUIR_FOTO = QStringLiteral("Deseja excluir essa foto?");
inline const QString CONVERSA_ATIVA = QStringLiteral("Conversa ativa");
inline const QString FECHE_A_ATUAL = QStringLiteral("Para iniciar uma nova conversa, feche a atual.");
inline const QString SEM_VERIFICAR_MENSAGENS = QStringLiteral("Não foi possível verificar novas mensagens.");
inline const QString SEM_FECHAR_CONVERSA = QStringLiteral("Não foi possível fechar a conversa.");
inline const QString ERRO_AO_FECHAR = QStringLiteral("Erro ao fechar");
inline const QString TENTE_MAIS_TARDE = QStringLiteral("Problema na operação, tente novamente mais tarde!");

// Start-up.
inline const QString PERMITIR_ARQUIVOS = QStringLiteral(
    "É necessário permitir acesso a arquivos, feche e abra novamente o aplicativo e selecione permitir.");

// Captions of Loading.
inline const QString PREPARANDO_ARQUIVOS = QStringLiteral("Preparando Arquivos...");
// Not the same text as VERIFICANDO_ESPACO at the end of this list; merging the two would change a
// caption.
inline const QString VERIFICANDO = QStringLiteral("Verificando...");
inline const QString OBTENDO_DADOS = QStringLiteral("Obtendo dados...");
inline const QString OBTENDO_TERMO = QStringLiteral("Obtendo termo de uso...");
inline const QString CADASTRANDO = QStringLiteral("Cadastrando...");
inline const QString ENVIANDO_DADOS = QStringLiteral("Enviando dados...");
inline const QString BUSCANDO_CONVERSAS = QStringLiteral("Buscando conversas...");
inline const QString BUSCANDO_MENSAGENS = QStringLiteral("Buscando mensagens...");
inline const QString ATUALIZANDO_DADOS = QStringLiteral("Atualizando dados...");
inline const QString FECHANDO_CONVERSA = QStringLiteral("Fechando Conversa...");
inline const QString BUSCANDO_CAMPEONATOS = QStringLiteral("Buscando campeonatos...");
inline const QString BUSCANDO_DADOS = QStringLiteral("Buscando dados...");
inline const QString PROCESSANDO_CODIGO = QStringLiteral("Processando Código...");
// Here too a blank stands before the dots, unlike in the captions above.
inline const QString ATUALIZANDO_OBJETIVOS = QStringLiteral("Atualizando Objetivos ...");
inline const QString VERIFICANDO_ESPACO = QStringLiteral("Verificando ..."); // with a blank before the dots

} // namespace TextosDialogos
